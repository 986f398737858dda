#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace game {

// `fangzhen --selfplay N [--size 6|8] [--mode ai|local] [--black easy|hard]
// [--difficulty easy|hard] [--frames due|every] [--seed S]`: plays N matches headless and prints
// one line per match and a summary line. Returns the exit status: 0, 1 when a match hung, 2 for bad
// arguments.
int RunSelfPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace game
