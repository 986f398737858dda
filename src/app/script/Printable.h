#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Text from a script as it may appear in a message: control characters escaped (\t, \r, \x1b...)
// and cut after about `maxBytes` bytes (at a character boundary) with the size of the rest, so a
// stray byte or a huge line cannot garble or flood the terminal.
std::string Printable(std::string_view text, std::size_t maxBytes = 120);

}  // namespace app
