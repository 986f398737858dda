/*
 * Turns ad statuses and availabilities into fixed English names for logs and messages. The
 * returned literals live for the whole program, so callers need not copy or free them.
 */
#include "ads/AdAvailability.h"
#include "ads/AdStatus.h"

namespace game::ads {

const char* ToString(AdStatus status) {
    switch (status) {
        case AdStatus::Success:
            return "Success";
        case AdStatus::Failed:
            return "Failed";
        case AdStatus::Skipped:
            return "Skipped";
        case AdStatus::Cancelled:
            return "Cancelled";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(AdAvailability availability) {
    switch (availability) {
        case AdAvailability::Available:
            return "Available";
        case AdAvailability::Cooldown:
            return "Cooldown";
        case AdAvailability::LimitExceeded:
            return "LimitExceeded";
        case AdAvailability::NotFound:
            return "NotFound";
        case AdAvailability::Disabled:
            return "Disabled";
    }
    // The named values run from 0 to 4, so a cast 7 would end here.
    return "Unknown";
}

}  // namespace game::ads
