/*
 * Dumps JSON on a single line, replacing invalid UTF-8 instead of throwing.
 */
#include "ai/MiniJson.h"

namespace game {

std::string MiniJson::Serialize(const engine::Json& map) {
    return map.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace game
