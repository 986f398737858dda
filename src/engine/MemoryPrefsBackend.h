#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Prefs.h"

namespace engine {

// Keeps the committed values in memory: the store of tests and the fallback when no file store
// can be opened. Tests read what was committed and how often.
class MemoryPrefsBackend : public PrefsBackend {
public:
    MemoryPrefsBackend() = default;
    explicit MemoryPrefsBackend(std::map<std::string, PrefValue> initial);

    std::optional<PrefValue> Load(const std::string& key) override;
    bool Commit(const std::vector<Change>& changes, bool clearFirst) override;

    const std::map<std::string, PrefValue>& Stored() const { return stored_; }
    int CommitCount() const { return commitCount_; }
    // How many keys were read: the game reads the keys it uses, not the whole store.
    int LoadCount() const { return loadCount_; }
    // While set, every commit is refused (to test failing saves).
    void SetFailCommits(bool fail) { failCommits_ = fail; }

private:
    std::map<std::string, PrefValue> stored_;
    int commitCount_ = 0;
    int loadCount_ = 0;
    bool failCommits_ = false;
};

}  // namespace engine
