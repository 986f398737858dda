/*
 * Serves preferences from a map in memory and counts reads and accepted commits; a refused commit
 * touches neither the map nor the count.
 */
#include "engine/MemoryPrefsBackend.h"

#include <utility>

namespace engine {

MemoryPrefsBackend::MemoryPrefsBackend(std::map<std::string, PrefValue> initial)
    : stored_(std::move(initial)) {}

std::optional<PrefValue> MemoryPrefsBackend::Load(const std::string& key) {
    // Counts misses too.
    ++loadCount_;
    const auto it = stored_.find(key);
    if (it == stored_.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefsBackend::Commit(const std::vector<Change>& changes, bool clearFirst) {
    // Checked before the clear, so a refusal leaves the stored values whole.
    if (failCommits_) return false;
    if (clearFirst) stored_.clear();
    for (const Change& change : changes) {
        if (change.value) {
            stored_[change.key] = *change.value;
        } else {
            stored_.erase(change.key);
        }
    }
    ++commitCount_;
    return true;
}

}  // namespace engine
