#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A stored preference value: int, float or string. Types are kept: reading an int from a key
// that holds a float or a string gives the caller's default.
using PrefValue = std::variant<int, float, std::string>;

// Where the preference store keeps its values.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    // The value stored under `key`; none when there is none. Keys are read as the game asks for
    // them, so a store full of keys the game never uses costs nothing at start.
    virtual std::optional<PrefValue> Load(const std::string& key) = 0;
    // Applies the changes atomically: all of them or none. A missing value deletes the key;
    // `clearFirst` deletes every key before applying them. False when nothing was applied.
    struct Change {
        std::string key;
        std::optional<PrefValue> value;  // none: delete
    };
    virtual bool Commit(const std::vector<Change>& changes, bool clearFirst) = 0;
    // Why the last refused commit was refused, for the log.
    virtual std::string LastFailure() const { return {}; }
};

// The preference store: a static facade over one backend. Values set are visible at once;
// Save() commits every change since the last save in one transaction.
class Prefs {
public:
    // Installs the backend and drops unsaved changes. With none installed, an in-memory backend
    // is used.
    static void SetBackend(std::unique_ptr<PrefsBackend> backend);
    static PrefsBackend* Backend();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // The value under `key` whatever its type; none when the key is absent.
    static std::optional<PrefValue> GetValue(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // Stores `value` under its own type (the counterpart of GetValue).
    static void SetValue(const std::string& key, const PrefValue& value);
    static bool HasKey(const std::string& key);
    // The key holds exactly this string (compared in place, without a copy).
    static bool HoldsString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False when the backend refused the changes (a store locked by another process, a full
    // disk); they stay pending and go with the next save. The first refusal of a run of them is
    // logged as an error, the save that succeeds after them once more.
    static bool Save();
    // Changes that a refused save left for later.
    static bool HasUnsavedChanges();

    // While a batch is open (see PrefsBatch), Save only marks that a save is due; closing the
    // outermost batch saves once, so a burst of writes (start-up) is one transaction.
    static void BeginBatch();
    static bool EndBatch();
};

// Opens a batch for its lifetime.
class PrefsBatch {
public:
    PrefsBatch() { Prefs::BeginBatch(); }
    ~PrefsBatch() { Prefs::EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace engine
