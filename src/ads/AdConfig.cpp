/*
 * Finds ad slots by id through a map from id to position in adSlots. The map is built on the first
 * lookup or after reading JSON, so code that edits adSlots later must call RebuildLookup.
 */
#include "ads/AdConfig.h"

namespace game::ads {

void AdConfig::RebuildLookup() const {
    lookup_.clear();
    for (std::size_t i = 0; i < adSlots.size(); ++i) {
        if (adSlots[i].SlotId.empty()) continue;
        lookup_[adSlots[i].SlotId] = i;
    }
    lookupBuilt_ = true;
}

// The pointer leads into adSlots and is invalid once that vector reallocates.
const AdSlotConfig* AdConfig::GetSlotConfig(std::string_view adSlotId) const {
    if (!lookupBuilt_) RebuildLookup();
    const auto it = lookup_.find(adSlotId);
    return it == lookup_.end() ? nullptr : &adSlots[it->second];
}

std::vector<std::string> AdConfig::GetAllSlotIds() const {
    if (!lookupBuilt_) RebuildLookup();
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < adSlots.size(); ++i) {
        const auto it = lookup_.find(adSlots[i].SlotId);
        // Keeps the entry the map points to, so ids A, B, A come out as B, A.
        if (it != lookup_.end() && it->second == i) ids.push_back(adSlots[i].SlotId);
    }
    return ids;
}

void to_json(engine::Json& json, const AdConfig& config) {
    json = engine::Json::object();
    json["adSlots"] = config.adSlots;
}

void from_json(const engine::Json& json, AdConfig& config) {
    engine::json_detail::RequireObject(json, "AdConfig");
    engine::json_detail::ReadMember(json, "adSlots", config.adSlots);
    // Positions from an earlier table would otherwise survive the read.
    config.RebuildLookup();
}

}  // namespace game::ads
