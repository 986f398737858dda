#pragma once

#include <string>

#include "engine/Json.h"

namespace game {

// The request body sent to the inference service: the board description as JSON text.
struct SerializationWrapper {
    std::string payload;
};
FZ_JSON_RECORD(SerializationWrapper, payload)

}  // namespace game
