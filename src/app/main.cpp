#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AssetsDirectory.h"
#include "app/BenchCommand.h"
#include "app/GameApp.h"
#include "app/WidgetList.h"
#include "engine/Resources.h"
#include "match/selfplay/SelfPlayCommand.h"

int main(int argc, char** argv) {
    // Start-up is measured from here to the first frame on screen.
    const auto startTime = std::chrono::steady_clock::now();
    // Line by line also into a file or a pipe, so a long script run can be followed as it goes.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = app::ParseAppOptions(args, error);
    if (!options) {
        std::cerr << "fangzhen: " << error << "\n(fangzhen --help lists the options)\n";
        return 2;
    }
    engine::Resources::SetAssetsRoot(app::AssetsDirectory());
    switch (options->command) {
        case app::AppCommand::Help:
            std::cout << app::UsageText();
            return 0;
        case app::AppCommand::SelfPlay:
            return game::RunSelfPlay(options->selfPlayArgs, std::cout, std::cerr);
        case app::AppCommand::Bench:
            return app::BenchCommand::Run(options->positionsFile, std::cout, std::cerr);
        case app::AppCommand::ListWidgets:
            return app::WidgetList::Print(std::cout);
        case app::AppCommand::Play:
            break;
    }
    return app::GameApp::Run(*options, startTime, std::cout, std::cerr);
}
