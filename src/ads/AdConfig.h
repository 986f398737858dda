#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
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
    mutable std::unordered_map<std::string, std::size_t> lookup_;
    mutable bool lookupBuilt_ = false;
};

void to_json(engine::Json& json, const AdConfig& config);
void from_json(const engine::Json& json, AdConfig& config);

}  // namespace game::ads
