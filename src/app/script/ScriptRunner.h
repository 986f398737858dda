#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/GameScene.h"
#include "app/script/Script.h"
#include "engine/Vector2.h"

namespace engine {
class World;
}
namespace platform {
class SdlPlatform;
}

namespace app {

class ScreenTapBot;

// Carries out a script between the frames of the running game: called before every world step,
// it runs steps until one needs more frames (a wait, a tap that must take effect, a match being
// played). Reports go to `out`; a failing step prints "FILE:LINE: `step`: reason" to `err`, stops
// the script and asks the game to quit. At the end of a script without `quit` the game goes on.
class ScriptRunner {
public:
    ScriptRunner(Script script, platform::SdlPlatform& platform, engine::World& world,
                 const game::scene::GameScene& scene, std::ostream& out, std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void BeforeStep();

    bool Finished() const { return next_ >= script_.steps.size() || failed_; }
    bool Failed() const { return failed_; }
    // The line of the step under way; 0 once finished.
    int CurrentLine() const { return Finished() ? 0 : script_.steps[next_].line; }
    const std::string& File() const { return script_.file; }

private:
    enum class Progress {
        Done,       // the next step may run in this frame
        DoneFrame,  // the next step runs in the next frame (after the world took the effect)
        Pending,    // the step runs again in the next frame
        Failed,
    };

    Progress Run(const ScriptStep& step);
    Progress Fail(const ScriptStep& step, const std::string& message);
    double StepSeconds() const;
    bool TimedOut(const ScriptStep& step) const;

    Progress Tap(const ScriptStep& step);
    Progress TapCell(const ScriptStep& step);
    Progress TapMovable(const ScriptStep& step);
    Progress DoubleTap(const ScriptStep& step);
    void TypeText(const std::string& text);
    Progress PressKey(const ScriptStep& step);
    Progress PlayHuman(const ScriptStep& step);
    Progress ExpectText(const ScriptStep& step);
    Progress Screenshot(const ScriptStep& step);
    Progress WaitUntilShown(const ScriptStep& step);
    Progress WaitUntilState(const ScriptStep& step);
    void PrintState() const;
    std::string CellText(game::CellPos cell) const;
    void PrintMatch() const;
    void PrintMemory();
    void StopBots();

    bool HumanToAct() const;
    int HumanStones() const;
    std::string StateName() const;
    // The position of the match in progress as its resume record names it; "none" between matches.
    std::string MatchDigest() const;

    Script script_;
    platform::SdlPlatform& platform_;
    engine::World& world_;
    const game::scene::GameScene& scene_;
    std::ostream& out_;
    std::ostream& err_;

    std::size_t next_ = 0;
    bool failed_ = false;
    // The current step: whether it began, and when (game time and frame).
    bool started_ = false;
    double startTime_ = 0;
    std::uint64_t startFrame_ = 0;
    game::CellPos tapped_ = game::CellPos::None();
    engine::Vector2 doubleTapPoint_;
    std::vector<std::unique_ptr<ScreenTapBot>> bots_;
    std::uint64_t gameOverToken_ = 0;
    game::Player winner_ = game::Player::None;
    bool resigned_ = false;
    bool announced_ = false;  // the match controller announced the end
};

}  // namespace app
