/*
 * Finds a positions file, checks that it loads, and prints a heading followed by the search
 * signature. Results go to `out` and failures to `err`, with status 1.
 */
#include "app/BenchCommand.h"

#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include "ai/BenchPositions.h"
#include "ai/SearchBenchSignature.h"

namespace app {

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path stands for an unreadable link; the caller then skips the folders near the
    // binary.
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

std::string BenchCommand::FindPositionsFile(const std::string& given) {
    if (!given.empty()) return given;
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path folder = ExecutableFolder();
    if (!folder.empty()) {
        // For a binary in /src/build/app the folders tried are /src/build/app, /src/build and
        // /src, in that order.
        candidates.push_back(folder / kPositionsFile);
        candidates.push_back(folder.parent_path() / kPositionsFile);
        candidates.push_back(folder.parent_path().parent_path() / kPositionsFile);
    }
#ifdef FANGZHEN_SOURCE_DIR
    candidates.push_back(std::filesystem::path(FANGZHEN_SOURCE_DIR) / kPositionsFile);
#endif
    for (const auto& candidate : candidates) {
        // With an error code the test does not throw; a candidate that cannot be examined is
        // passed over.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

int BenchCommand::Run(const std::string& positionsFile, std::ostream& out, std::ostream& err) {
    const std::string file = FindPositionsFile(positionsFile);
    if (file.empty()) {
        err << "fangzhen --bench: cannot find " << kPositionsFile
            << "; name the file with --positions FILE\n";
        return 1;
    }
    const auto positions = game::LoadBenchPositions(file);
    // RunSearchBenchSignature loads the file again and reports a failure only as zeros, so it is
    // caught here.
    if (!positions || positions->empty()) {
        err << "fangzhen --bench: " << file << " is missing or not a positions file\n";
        return 1;
    }
    // std::endl flushes, so the heading shows before the long search starts.
    out << "search benchmark: depth " << game::BENCH_SEARCH_DEPTH << ", " << positions->size()
        << " positions from " << file << std::endl;
    out << game::FormatBenchSignature(game::RunSearchBenchSignature(file)) << std::endl;
    return 0;
}

}  // namespace app
