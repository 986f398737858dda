/*
 * Copies an unreadable preference value to a numbered key of its own, leaving the original in
 * place.
 */
#include "engine/DamagedValueBackup.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace engine {

// Counts up from 1 to the first unused key: if "coins.damaged.1" exists, the result is
// "coins.damaged.2".
std::string DamagedValueBackup::NextBackupKey(const std::string& key) {
    const std::string stem = key + ".damaged.";
    for (int n = 1;; ++n) {
        std::string candidate = stem + std::to_string(n);
        if (!Prefs::HasKey(candidate)) return candidate;
    }
}

std::string DamagedValueBackup::Keep(std::string_view owner, const std::string& key,
                                     std::string_view problem) {
    const std::optional<PrefValue> raw = Prefs::GetValue(key);
    if (!raw) return {};
    std::string backup = NextBackupKey(key);
    Prefs::SetValue(backup, *raw);
    // Saved at once, so the copy does not depend on a later save by the owner.
    Prefs::Save();
    Log::Error(std::string(owner) + " 存储值 \"" + key + "\" 已损坏（" + std::string(problem) +
               "），使用默认值；原内容已备份到 \"" + backup + "\"");
    return backup;
}

}  // namespace engine
