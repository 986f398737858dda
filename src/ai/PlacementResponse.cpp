/*
 * Turns the text of an inference answer into a PlacementResponse, reporting malformed JSON and
 * wrong shapes through a return value instead of an exception.
 */
#include "ai/PlacementResponse.h"

#include <exception>

namespace game {

void from_json(const engine::Json& json, PlacementResponse& response) {
    engine::json_detail::RequireObject(json, "PlacementResponse");
    const auto it = json.find("placement_probs");
    // A missing member is no error: the list stays as it was, empty for a fresh response.
    if (it == json.end()) return;
    if (!it->is_array()) throw engine::JsonShapeError("placement_probs: not an array");
    std::vector<float> probs;
    probs.reserve(it->size());
    for (const engine::Json& entry : *it) {
        if (!entry.is_number()) throw engine::JsonShapeError("placement_probs: not a number");
        probs.push_back(entry.get<float>());
    }
    // Assigned last, so a bad entry leaves the response unchanged.
    response.placement_probs = std::move(probs);
}

bool ParsePlacementResponse(const std::string& text, PlacementResponse& out, std::string& error) {
    try {
        engine::Json::parse(text).get_to(out);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace game
