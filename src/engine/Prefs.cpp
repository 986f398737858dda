/*
 * Keeps a cache of preferences in front of a backend. Reads go through Lookup, which asks the
 * backend at most once per key until the cache is reset; writes change the cache at once and are
 * also queued in the pending map. Save hands that queue to the backend as one commit and empties
 * it only on success. All of this state sits in one process-wide Store without a lock, so callers
 * on several threads must do their own locking.
 */
#include "engine/Prefs.h"

#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"

namespace engine {
namespace {

// The values as the game sees them (read from the backend on first use, plus pending changes)
// and what Save still has to commit.
struct Store {
    std::unique_ptr<PrefsBackend> backend;
    // Every key read or changed so far; none: known to be absent.
    std::unordered_map<std::string, std::optional<PrefValue>> values;
    // After DeleteAll every key is known: absent unless set since.
    bool allKnown = false;
    // Holds one entry per key, so only the last change since the previous commit is sent; none
    // means delete.
    std::map<std::string, std::optional<PrefValue>> pending;
    // The next commit must wipe the backend before it applies the pending changes.
    bool clearPending = false;
    int batchDepth = 0;
    bool saveDue = false;   // a Save inside a batch
    int refusedInARow = 0;  // saves refused since the last that went through
};

Store& TheStore() {
    static Store store;
    // Checked on each call, so a backend exists even when nobody installed one.
    if (!store.backend) store.backend = std::make_unique<MemoryPrefsBackend>();
    return store;
}

// Absence is cached like a value, so a missing key is not loaded twice. The reference points into
// the cache and lasts only until DeleteAll or SetBackend empties it.
const std::optional<PrefValue>& Lookup(const std::string& key) {
    Store& store = TheStore();
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        // After DeleteAll the backend may still hold the old values until the next Save, so asking
        // it would bring deleted keys back.
        std::optional<PrefValue> loaded = store.allKnown ? std::nullopt : store.backend->Load(key);
        it = store.values.emplace(key, std::move(loaded)).first;
    }
    return it->second;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    const std::optional<PrefValue>& value = Lookup(key);
    if (!value) return defaultValue;
    // The type must match exactly: a key holding the int 3 read through GetFloat gives the
    // default, not 3.0.
    const T* typed = std::get_if<T>(&*value);
    return typed ? *typed : defaultValue;
}

void Set(const std::string& key, PrefValue value) {
    Store& store = TheStore();
    // Both maps must change together: the first serves reads, the second is what Save commits. An
    // equal value is queued as well.
    store.values[key] = value;
    store.pending[key] = std::move(value);
}

}  // namespace

void Prefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    Store& store = TheStore();
    store.backend = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
    store.values.clear();
    store.allKnown = false;
    store.pending.clear();
    store.clearPending = false;
    // The batch depth is left alone, so a batch that is open across the swap still closes
    // correctly.
    store.saveDue = false;
    store.refusedInARow = 0;
}

PrefsBackend* Prefs::Backend() { return TheStore().backend.get(); }

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

std::optional<PrefValue> Prefs::GetValue(const std::string& key) { return Lookup(key); }

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }

void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }

void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Prefs::SetValue(const std::string& key, const PrefValue& value) { Set(key, value); }

bool Prefs::HasKey(const std::string& key) { return Lookup(key).has_value(); }

bool Prefs::HoldsString(const std::string& key, const std::string& value) {
    const std::optional<PrefValue>& stored = Lookup(key);
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    return text && *text == value;
}

void Prefs::DeleteKey(const std::string& key) {
    // An absent key has nothing to delete.
    if (!Lookup(key)) return;
    // The cached none hides the value the backend keeps until the delete is committed.
    TheStore().values[key] = std::nullopt;
    TheStore().pending[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    Store& store = TheStore();
    store.values.clear();
    store.allKnown = true;
    // Earlier changes are overtaken by the wipe; those made from here on are queued again and
    // applied after it.
    store.pending.clear();
    store.clearPending = true;
}

bool Prefs::Save() {
    Store& store = TheStore();
    if (store.batchDepth > 0) {
        store.saveDue = true;
        // Here true means only that the save was noted; the result of the commit comes from
        // EndBatch.
        return true;
    }
    if (store.pending.empty() && !store.clearPending) return true;
    std::vector<PrefsBackend::Change> changes;
    changes.reserve(store.pending.size());
    for (const auto& [key, value] : store.pending)
        changes.push_back({key, value});
    if (!store.backend->Commit(changes, store.clearPending)) {
        // Only the first refusal in a row logs an error. Three refusals and then a success give
        // one error and one warning that names 3 refused saves.
        if (store.refusedInARow++ == 0) {
            const std::string why = store.backend->LastFailure();
            Log::Error("[Prefs.Save] the preference store refused " +
                       std::to_string(changes.size()) + " change(s)" +
                       (why.empty() ? "" : " (" + why + ")") +
                       "; they stay pending and go with the next save");
        }
        return false;
    }
    if (store.refusedInARow > 0) {
        Log::Warning("[Prefs.Save] saved " + std::to_string(changes.size()) + " change(s) after " +
                     std::to_string(store.refusedInARow) + " refused save(s)");
        store.refusedInARow = 0;
    }
    // Reached only after an accepted commit, which is what keeps refused changes queued for a
    // retry.
    store.pending.clear();
    store.clearPending = false;
    return true;
}

bool Prefs::HasUnsavedChanges() {
    const Store& store = TheStore();
    return !store.pending.empty() || store.clearPending;
}

void Prefs::BeginBatch() { ++TheStore().batchDepth; }

bool Prefs::EndBatch() {
    Store& store = TheStore();
    // The order of the tests matters: an unmatched call stops at depth 0 before the decrement, and
    // an inner close (2 to 1) returns before the save. The depth is therefore 0 when Save runs, so
    // it commits instead of marking itself due again.
    if (store.batchDepth == 0 || --store.batchDepth > 0 || !store.saveDue) return true;
    store.saveDue = false;
    return Save();
}

}  // namespace engine
