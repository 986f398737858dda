#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/DateTime.h"
#include "engine/Json.h"

namespace game::store {

// What the player owns of one item: until when (UTC ticks) and whether it is in use.
struct StoreInventoryRecord {
    static constexpr std::int64_t PERMANENT_TICKS = std::numeric_limits<std::int64_t>::max();

    std::string itemId;
    // PERMANENT_TICKS: permanent; 0 or less: never expires either.
    std::int64_t expireTicks = 0;
    bool isActive = false;

    bool IsPermanent() const { return expireTicks == PERMANENT_TICKS; }
    bool IsExpired(const engine::DateTime& nowUtc) const;
    // Ticks left: PERMANENT_TICKS when permanent, never below zero.
    std::int64_t GetRemaining(const engine::DateTime& nowUtc) const;
};

FZ_JSON_RECORD(StoreInventoryRecord, itemId, expireTicks, isActive)

}  // namespace game::store
