#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

namespace game {

// The inference service's answer: one probability per cell, row by row.
struct PlacementResponse {
    std::vector<float> placement_probs;
};

// Strict: every entry must be a number (the library would take true as 1).
inline void to_json(engine::Json& json, const PlacementResponse& response) {
    json = engine::Json::object();
    json["placement_probs"] = response.placement_probs;
}
void from_json(const engine::Json& json, PlacementResponse& response);

// Reads the response text into `out`; false, with `error` set, when it is not JSON or not of
// this shape.
bool ParsePlacementResponse(const std::string& text, PlacementResponse& out, std::string& error);

}  // namespace game
