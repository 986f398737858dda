#pragma once

#include <iosfwd>
#include <string>

namespace app {

// `fangzhen --bench [--positions FILE]`: runs the hard opponent's search on the benchmark
// positions and prints, last, the signature line "nodes=… pruning=… positions=… ms=… nps=…".
class BenchCommand {
public:
    static constexpr const char* kPositionsFile = "bench/positions/mid8x8.txt";

    // Returns the exit status: 0, or 1 when no positions file can be read.
    static int Run(const std::string& positionsFile, std::ostream& out, std::ostream& err);
    // The file given, else the first of: beside the executable (…/bench/positions/, one or two
    // folders up, as in a build folder of the source tree), the source tree it was built from.
    static std::string FindPositionsFile(const std::string& given);
};

}  // namespace app
