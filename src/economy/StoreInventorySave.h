#pragma once

#include <vector>

#include "economy/StoreInventoryRecord.h"
#include "engine/Json.h"

namespace game::store {

// The whole inventory, records in the order they were first added.
struct StoreInventorySave {
    std::vector<StoreInventoryRecord> records;
};

FZ_JSON_RECORD(StoreInventorySave, records)

}  // namespace game::store
