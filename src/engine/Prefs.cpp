#include "engine/Prefs.h"

#include <utility>

#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"

namespace engine {
namespace {

// The values as the game sees them (committed plus pending) and what Save still has to commit.
struct Store {
    std::unique_ptr<PrefsBackend> backend;
    std::map<std::string, PrefValue> values;
    std::map<std::string, std::optional<PrefValue>> pending;
    bool clearPending = false;
};

Store& TheStore() {
    static Store store;
    if (!store.backend) store.backend = std::make_unique<MemoryPrefsBackend>();
    return store;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    const Store& store = TheStore();
    const auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    const T* typed = std::get_if<T>(&it->second);
    return typed ? *typed : defaultValue;
}

void Set(const std::string& key, PrefValue value) {
    Store& store = TheStore();
    store.values[key] = value;
    store.pending[key] = std::move(value);
}

}  // namespace

void Prefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    Store& store = TheStore();
    store.backend = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
    store.values = store.backend->LoadAll();
    store.pending.clear();
    store.clearPending = false;
}

PrefsBackend* Prefs::Backend() { return TheStore().backend.get(); }

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

std::optional<PrefValue> Prefs::GetValue(const std::string& key) {
    const Store& store = TheStore();
    const auto it = store.values.find(key);
    if (it == store.values.end()) return std::nullopt;
    return it->second;
}

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }

void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }

void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Prefs::HasKey(const std::string& key) { return TheStore().values.count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    // The values mirror the backend plus pending changes: an absent key has nothing to delete.
    if (store.values.erase(key) > 0) store.pending[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    store.pending.clear();
    store.clearPending = true;
}

bool Prefs::Save() {
    Store& store = TheStore();
    if (store.pending.empty() && !store.clearPending) return true;
    std::vector<PrefsBackend::Change> changes;
    changes.reserve(store.pending.size());
    for (const auto& [key, value] : store.pending)
        changes.push_back({key, value});
    if (!store.backend->Commit(changes, store.clearPending)) {
        Log::Error("[Prefs.Save] the preference store refused " + std::to_string(changes.size()) +
                   " change(s); they stay pending");
        return false;
    }
    store.pending.clear();
    store.clearPending = false;
    return true;
}

}  // namespace engine
