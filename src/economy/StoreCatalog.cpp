/*
 * Finds store items by id through a map built on first use, and converts the catalog to and from
 * JSON with its empty entries kept in place.
 */
#include "economy/StoreCatalog.h"

namespace game::store {

const StoreItemDefinition* StoreCatalog::Get(const std::string& itemId) const {
    // An empty catalog returns before lookupBuilt is set, so items filled in later still get their
    // lookup.
    if (itemId.empty() || items.empty()) return nullptr;
    if (!lookupBuilt) {
        for (const auto& item : items) {
            // The map points into the items vector, so the vector must not change once the lookup
            // is built.
            if (item && !item->itemId.empty()) lookup[item->itemId] = &*item;
        }
        lookupBuilt = true;
    }
    const auto it = lookup.find(itemId);
    return it == lookup.end() ? nullptr : it->second;
}

void to_json(engine::Json& json, const StoreCatalog& catalog) {
    engine::Json items = engine::Json::array();
    for (const auto& item : catalog.items)
        items.push_back(item ? engine::Json(*item) : engine::Json());
    json = engine::Json::object();
    json["items"] = std::move(items);
}

void from_json(const engine::Json& json, StoreCatalog& catalog) {
    engine::json_detail::RequireObject(json, "StoreCatalog");
    catalog.items.clear();
    const auto it = json.find("items");
    if (it == json.end()) return;
    if (!it->is_array()) throw engine::JsonShapeError("items: not an array");
    for (const engine::Json& entry : *it) {
        // A null entry becomes an empty item, mirroring to_json, so the display positions survive
        // a round trip.
        if (entry.is_null()) {
            catalog.items.emplace_back();
        } else {
            catalog.items.emplace_back(entry.get<StoreItemDefinition>());
        }
    }
}

}  // namespace game::store
