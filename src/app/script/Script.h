#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/KeyCode.h"
#include "match/selfplay/MatchBot.h"

namespace app {

enum class ScriptCommand {
    Wait,            // wait SECONDS                  (game time)
    WaitFrames,      // wait-frames N
    WaitUntilState,  // wait-until-state STATE [TIMEOUT]
    WaitUntilShown,  // wait-until-shown NAME [TIMEOUT]
    Tap,             // tap NAME
    TapCell,         // tap-cell ROW COL
    TapMovable,      // tap-movable
    DoubleTap,       // double-tap NAME               (two platform taps 0.12 s apart)
    Key,             // key KEY
    Type,            // type TEXT                     (as typed on a keyboard)
    Drop,            // drop FILE                     (a file dropped onto the window)
    PrintText,       // print-text NAME
    Screenshot,      // screenshot FILE
    PrintState,      // print-state
    PrintRect,       // print-rect NAME
    PlayHuman,       // play-human easy|hard [until=STATE] [stones=N] [timeout=SECONDS]
    ExpectText,      // expect-text NAME TEXT
    ExpectShown,     // expect-shown NAME
    ExpectHidden,    // expect-hidden NAME
    ExpectState,     // expect-state STATE
    FrameTimes,      // frame-times [reset]
    Memory,          // memory
    Startup,         // startup
    SignIn,          // sign-in reset|signed-yesterday|break-streak   (maintenance of the cycle)
    Quit,            // quit
};

// One line of a script, its arguments already checked and converted. Each command uses the
// fields its comment above names.
struct ScriptStep {
    ScriptCommand command = ScriptCommand::Quit;
    int line = 0;
    std::string source;  // the line as written, for error messages

    std::string name;  // object name or path, file
    std::string text;  // expected text
    double seconds = 0;
    double timeout = 0;
    int row = 0;
    int col = 0;
    int count = 0;  // frames; stones for play-human (0: no stone limit)
    game::GameState state = game::GameState::WaitingToStart;
    std::optional<game::GameState> untilState;
    engine::KeyCode key = engine::KeyCode::None;
    game::MatchBot::Kind bot = game::MatchBot::Kind::Easy;
    bool reset = false;
};

struct Script {
    std::string file;
    std::vector<ScriptStep> steps;
};

}  // namespace app
