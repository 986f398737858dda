// libFuzzer target: the --script parser on any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto script = app::ScriptParser::Parse(text, "fuzz.script", error);
    // A script is either parsed or refused with a message, never both or neither.
    if (!script && error.empty()) __builtin_trap();
    return 0;
}
