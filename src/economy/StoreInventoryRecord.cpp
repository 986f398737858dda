/*
 * Compares a record's expiry tick with the current time; at the exact expiry tick the record is
 * expired and nothing remains.
 */
#include "economy/StoreInventoryRecord.h"

namespace game::store {

bool StoreInventoryRecord::IsExpired(const engine::DateTime& nowUtc) const {
    if (expireTicks <= 0 || IsPermanent()) return false;
    return nowUtc.Ticks() >= expireTicks;
}

std::int64_t StoreInventoryRecord::GetRemaining(const engine::DateTime& nowUtc) const {
    // Checked before the subtraction, which would turn the permanent marker into an ordinary
    // number.
    if (IsPermanent()) return PERMANENT_TICKS;
    const std::int64_t left = expireTicks - nowUtc.Ticks();
    return left > 0 ? left : 0;
}

}  // namespace game::store
