#pragma once

#include <string>

#include "engine/Json.h"

namespace game {

// Turns a map of named values into compact JSON text, members in insertion order.
class MiniJson {
public:
    static std::string Serialize(const engine::Json& map);
};

}  // namespace game
