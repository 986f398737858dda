#pragma once

#include <optional>
#include <string>

#include "match/ResumeRecord.h"

namespace game {

// Where the record of an unfinished match is kept: one JSON text under a preference key of its
// own, written whole with one save. A damaged record is set aside under a second key (the
// latest one only) for a look, and the key is freed.
class ResumeRecordStore {
public:
    static constexpr const char* KEY = "UnfinishedMatch";
    // Where the latest damaged record is kept.
    static std::string SetAsideKey();

    struct ReadResult {
        std::optional<ResumeRecord> record;
        // Why the stored value is not a record; empty when there is one or none at all.
        std::string problem;
    };

    static bool Exists();
    // The record as stored: its text, shape and version; no deeper check.
    static ReadResult Read();
    // One Prefs::Save; false when the store refused it.
    static bool Write(const ResumeRecord& record);
    // Deletes the record; `save` commits at once (otherwise the caller's next save does).
    static void Delete(bool save = true);
    // Moves the stored value under SetAsideKey() with an error line naming `problem`.
    static void SetAside(const std::string& problem);

    // 16 hex digits naming the position of a record: everything but the two clocks.
    static std::string Digest(const ResumeRecord& record);
};

}  // namespace game
