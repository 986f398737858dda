#pragma once

#include <filesystem>

namespace app {

// Where the data assets are: an "assets" folder beside the binary (an installed game), else
// the source tree's the binary was built from.
std::filesystem::path AssetsDirectory();

}  // namespace app
