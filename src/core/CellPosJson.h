#pragma once

#include "core/CellPos.h"
#include "engine/Json.h"

namespace game {

// A position in a JSON record: {"x": row, "y": column}.
FZ_JSON_RECORD(CellPos, x, y)

}  // namespace game
