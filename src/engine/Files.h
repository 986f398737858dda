#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Files of the game: the private data directory and whole-file reads and writes.
class Files {
public:
    // $XDG_DATA_HOME/fangzhen (when that is an absolute path), else ~/.local/share/fangzhen, or
    // the folder set below. Created (mode 0700) on first use; empty when that fails.
    static std::filesystem::path DataDirectory();
    // Where the data directory is (or would be), without creating it: for messages.
    static std::filesystem::path DataDirectoryLocation();
    // For --data-dir and tests; an empty path goes back to the default.
    static void SetDataDirectory(std::filesystem::path directory);

    // A file directly inside the data directory. Names that are empty, absolute, contain a path
    // separator or ".." are refused (none, with a warning), as is a missing data directory.
    static std::optional<std::filesystem::path> PathInDataDirectory(std::string_view name);

    // None when the file is missing, unreadable or larger than maxBytes.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                              std::size_t maxBytes = SIZE_MAX);
    // The content of a regular file (or of one a link leads to) of at most maxBytes; none for a
    // missing file, a directory, a device or pipe (never waited on) or a larger file, each with
    // the reason in `why` when it is given.
    static std::optional<std::vector<std::uint8_t>> ReadRegularFile(
        const std::filesystem::path& path, std::size_t maxBytes, std::string* why = nullptr);
    // Atomic: written to a temporary file beside the target, flushed to disk, then renamed over
    // it, so readers see the old content or the new, never a part.
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Why a file written to `path` must not replace what is there: an empty path, or something
    // other than a regular file (a symlink, which is not followed, a directory, a FIFO, a device).
    // None when nothing is there yet or a regular file is.
    static std::optional<std::string> WhyNotReplaceable(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool Remove(const std::filesystem::path& path);
};

}  // namespace engine
