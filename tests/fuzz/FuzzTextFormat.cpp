// libFuzzer target: the composite formatter ("{0:F1}", "{1,-5:D2}"...) on any pattern, with
// arguments of every kind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Format.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    engine::TryFormat(pattern, 42, -7LL, 3.25f, 1e300, "黑方", std::string("x"), true, 'c', 0u);
    // A failed pattern is shown as it is, with a warning.
    engine::Format(pattern, 1, 2.5, "text");
    return 0;
}
