#include <iostream>
#include <string>
#include <vector>

#include "match/selfplay/SelfPlayCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--selfplay") return game::RunSelfPlay(args, std::cout, std::cerr);
    }
    // The window comes with the playable game; until then only the headless command runs.
    std::cerr << "usage: fangzhen --selfplay N [--size 6|8] [--mode ai|local] "
                 "[--black easy|hard] [--difficulty easy|hard] [--seed S]\n";
    return 2;
}
