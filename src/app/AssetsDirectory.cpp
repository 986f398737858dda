/*
 * Finds the running binary through the /proc/self/exe link and looks beside it, falling back to
 * the path compiled in when either step fails.
 */
#include "app/AssetsDirectory.h"

#include <system_error>

namespace app {

std::filesystem::path AssetsDirectory() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = binary.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return FANGZHEN_ASSETS_DIR;
}

}  // namespace app
