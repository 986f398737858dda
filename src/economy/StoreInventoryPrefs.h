#pragma once

#include "economy/StoreInventorySave.h"

namespace game::store {

// The inventory in the preference store, as JSON text under PREFS_KEY.
class StoreInventoryPrefs {
public:
    static constexpr const char* PREFS_KEY = "StoreInventoryV1";

    // Reads every record that reads on its own; a record that does not is skipped with an error.
    // Stored text that did not read whole is kept aside under a backup key before anything can
    // write over it.
    static StoreInventorySave Load();
    // Writes the inventory and saves the store.
    static void Save(const StoreInventorySave& data);
};

}  // namespace game::store
