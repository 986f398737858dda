#pragma once

#include <string>

#include "match/ResumeRecord.h"

namespace game {

// The checks of a resume record that need no match objects: version, ranges and enumerations,
// clocks, and stones and marks that agree with the board. The rules engine's and the
// opponent's own checks follow when the match controller prepares the restore.
class ResumeRecordCheck {
public:
    // The first problem found, in a few words; empty for a record that passes.
    static std::string Problem(const ResumeRecord& record);
};

}  // namespace game
