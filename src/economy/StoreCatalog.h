#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/StoreItemDefinition.h"
#include "engine/Json.h"

namespace game::store {

// The items the store sells, in display order (the data asset "Config/StoreCatalog").
class StoreCatalog {
public:
    // A missing entry stays empty (an item with no id) and is skipped by lookups and screens.
    std::vector<std::optional<StoreItemDefinition>> items;

    StoreCatalog() = default;
    // A copy builds its own lookup (the original's points into the original's items).
    StoreCatalog(const StoreCatalog& other) : items(other.items) {}
    StoreCatalog& operator=(const StoreCatalog& other) {
        items = other.items;
        lookup.clear();
        lookupBuilt = false;
        return *this;
    }

    // The definition with that id, or null. The lookup is built on the first call (a later
    // entry with the same id wins) and not rebuilt afterwards.
    const StoreItemDefinition* Get(const std::string& itemId) const;

    static constexpr const char* RESOURCE_PATH = "Config/StoreCatalog";

private:
    mutable std::map<std::string, const StoreItemDefinition*, std::less<>> lookup;
    mutable bool lookupBuilt = false;
};

void to_json(engine::Json& json, const StoreCatalog& catalog);
void from_json(const engine::Json& json, StoreCatalog& catalog);

}  // namespace game::store
