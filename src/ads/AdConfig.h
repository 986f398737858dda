#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSlotConfig.h"
#include "engine/Json.h"

namespace game::ads {

// The ad slot table, a data asset loaded by the resource name "AdConfig".
class AdConfig {
public:
    static constexpr const char* RESOURCE_NAME = "AdConfig";

    std::vector<AdSlotConfig> adSlots;

    // None for an unknown id. The lookup is built on first use (and again after RebuildLookup).
    const AdSlotConfig* GetSlotConfig(std::string_view adSlotId) const;
    bool HasSlot(std::string_view adSlotId) const { return GetSlotConfig(adSlotId) != nullptr; }
    // The configured ids in table order, each once.
    std::vector<std::string> GetAllSlotIds() const;
    // Entries with an empty id are skipped; a later entry with the same id replaces an earlier one.
    void RebuildLookup() const;

private:
    // Ordered with a transparent comparison: a lookup by string view makes no string.
    mutable std::map<std::string, std::size_t, std::less<>> lookup_;
    mutable bool lookupBuilt_ = false;
};

void to_json(engine::Json& json, const AdConfig& config);
void from_json(const engine::Json& json, AdConfig& config);

}  // namespace game::ads
