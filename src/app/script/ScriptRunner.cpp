/*
 * Plays a parsed script against the running scene. Each BeforeStep call carries on from the
 * current step: Run answers Done to go on at once, DoneFrame to go on at the next call, Pending to
 * be called again with the same step, or Failed to stop. The time and frame noted when a step
 * starts drive the waits, the timeouts and the commands that need several frames. Taps and keys go
 * in through the event system or the input queue, results go to one stream and failures to the
 * other. While play-human runs, its bots and its game-over subscription stay alive between calls
 * until StopBots drops them.
 */
#include "app/script/ScriptRunner.h"

#include <cstdio>
#include <ostream>

#include "app/script/Printable.h"
#include "app/script/SceneQuery.h"
#include "app/script/ScreenTapBot.h"
#include "app/script/ScriptParser.h"
#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "economy/SignInPanel.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/ResumeRecord.h"
#include "match/ResumeRecordStore.h"
#include "platform/sdl/ProcessMemory.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"

namespace app {

namespace {

// A person takes about this long to see the board and tap.
constexpr float BOT_REACTION_SECONDS = 0.25f;

// Fixed(12.34, 1) gives 12.3. A number longer than 31 characters is cut by snprintf rather than
// written past the buffer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "x,y,w,h" in screen pixels (as in a screenshot), rounded.
std::string RectText(const engine::SceneObject& object) {
    const engine::Rect r = object.Transform()->GetWorldRect();
    return Fixed(r.x, 0) + "," + Fixed(r.y, 0) + "," + Fixed(r.width, 0) + "," + Fixed(r.height, 0);
}

// A megabyte is 1024 x 1024 bytes here, so 3145728 bytes give 3.
double Megabytes(std::uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

ScriptRunner::ScriptRunner(Script script, platform::SdlPlatform& platform, engine::World& world,
                           const game::scene::GameScene& scene, std::ostream& out,
                           std::ostream& err)
    : script_(std::move(script)),
      platform_(platform),
      world_(world),
      scene_(scene),
      out_(out),
      err_(err) {}

// The game-over callback captures this, so it must be unsubscribed before the runner goes. A game
// the scene still points to has to be alive at that moment.
ScriptRunner::~ScriptRunner() { StopBots(); }

// Token 0 means no subscription, so calling this again, or without play-human ever having run,
// does nothing. Emptying the bots also makes the next play-human set up new ones.
void ScriptRunner::StopBots() {
    bots_.clear();
    if (gameOverToken_ != 0 && scene_.game) scene_.game->OnGameOver.Unsubscribe(gameOverToken_);
    gameOverToken_ = 0;
}

void ScriptRunner::BeforeStep() {
    // The scene comes alive in the first frame; the script starts with it on screen.
    if (world_.FrameCount() == 0) return;
    // Steps that finish at once run in the same call, so a print-state followed by an expect-shown
    // sees the same frame.
    while (!Finished()) {
        const ScriptStep& step = script_.steps[next_];
        // Noted only on the first call for a step. Noting them again on later calls would restart
        // the clock, and no wait or timeout would ever end.
        if (!started_) {
            started_ = true;
            startTime_ = engine::Time::time;
            startFrame_ = world_.FrameCount();
        }
        const Progress progress = Run(step);
        // The step index and its start marks stay as they are, so a pending step goes on where it
        // left off at the next call.
        if (progress == Progress::Pending || progress == Progress::Failed) return;
        ++next_;
        started_ = false;
        // The input just sent gets a frame to take effect before the next step looks at the scene.
        if (progress == Progress::DoneFrame) return;
    }
}

// Game time since the first call for the current step, so timeouts follow the game clock and not
// the wall clock.
double ScriptRunner::StepSeconds() const { return engine::Time::time - startTime_; }

// Strictly greater, so even a timeout of 0 lets the first call pass. The waiting commands test
// their goal first, so one reached in the very last frame still counts as success.
bool ScriptRunner::TimedOut(const ScriptStep& step) const { return StepSeconds() > step.timeout; }

// Ends the whole script: writes the place, the line and the reason, drops the bots and asks the
// application to quit. It returns Failed so that a command can report and leave in one statement.
// The message is escaped as it may quote text from the scene.
ScriptRunner::Progress ScriptRunner::Fail(const ScriptStep& step, const std::string& message) {
    err_ << Printable(script_.file) << ":" << step.line << ": `" << Printable(step.source)
         << "`: " << Printable(message, 300) << std::endl;
    failed_ = true;
    StopBots();
    engine::Application::Quit();
    return Progress::Failed;
}

// Called again for the same step as long as it answers Pending. A command that acts once and then
// waits must therefore tell its first call from later ones: by the start frame, by the remembered
// cell or by whether there are bots.
ScriptRunner::Progress ScriptRunner::Run(const ScriptStep& step) {
    switch (step.command) {
        case ScriptCommand::Wait:
            return StepSeconds() >= step.seconds ? Progress::Done : Progress::Pending;
        case ScriptCommand::WaitFrames:
            // wait-frames 3 started at frame 10 is done at frame 13.
            return world_.FrameCount() - startFrame_ >= static_cast<std::uint64_t>(step.count)
                       ? Progress::Done
                       : Progress::Pending;
        case ScriptCommand::WaitUntilState:
            return WaitUntilState(step);
        case ScriptCommand::WaitUntilShown:
            return WaitUntilShown(step);
        case ScriptCommand::Tap:
            return Tap(step);
        case ScriptCommand::TapCell:
            return TapCell(step);
        case ScriptCommand::TapMovable:
            return TapMovable(step);
        case ScriptCommand::DoubleTap:
            return DoubleTap(step);
        case ScriptCommand::Key:
            return PressKey(step);
        case ScriptCommand::Type:
            // The whole text is queued in one go and shares a single frame.
            TypeText(step.text);
            return Progress::DoneFrame;
        case ScriptCommand::Drop:
            engine::Input::QueueFileDrop(step.name);
            return Progress::DoneFrame;
        case ScriptCommand::PrintText: {
            const engine::SceneObject* object = SceneQuery::Find(world_, step.name);
            if (!object) return Fail(step, "no object named '" + step.name + "'");
            const engine::ui::Text* text = SceneQuery::TextOf(*object);
            if (!text) return Fail(step, "'" + step.name + "' has no text");
            out_ << "text: " << step.name << " " << Printable(text->text) << std::endl;
            return Progress::Done;
        }
        case ScriptCommand::Screenshot:
            return Screenshot(step);
        case ScriptCommand::PrintState:
            PrintState();
            return Progress::Done;
        // A hidden object is no failure here; its rectangle is printed with the word hidden after
        // it.
        case ScriptCommand::PrintRect: {
            const engine::SceneObject* object = SceneQuery::Find(world_, step.name);
            if (!object) return Fail(step, "no object named '" + step.name + "'");
            out_ << "rect: " << step.name << " " << RectText(*object)
                 << (object->ActiveInHierarchy() ? "" : " hidden") << std::endl;
            return Progress::Done;
        }
        case ScriptCommand::PlayHuman:
            return PlayHuman(step);
        case ScriptCommand::ExpectText:
            return ExpectText(step);
        case ScriptCommand::ExpectShown:
        case ScriptCommand::ExpectHidden: {
            const engine::SceneObject* object = SceneQuery::Find(world_, step.name);
            // A missing object fails expect-hidden as well, so a misspelt name cannot pass for a
            // hidden object.
            if (!object) return Fail(step, "no object named '" + step.name + "'");
            const bool wantShown = step.command == ScriptCommand::ExpectShown;
            if (object->ActiveInHierarchy() != wantShown)
                return Fail(step, "'" + step.name + "' is " + (wantShown ? "hidden" : "shown"));
            return Progress::Done;
        }
        case ScriptCommand::ExpectState:
            // A scene without a game fails too, with the state given as none.
            if (!scene_.game || scene_.game->GetCurrentState() != step.state)
                return Fail(step, "the game is in state " + StateName());
            return Progress::Done;
        case ScriptCommand::FrameTimes:
            // Clearing makes a later frame-times cover only what came after this step.
            if (step.reset) {
                platform_.FrameTimes().Clear();
            } else {
                out_ << "frame-times: " << platform_.FrameTimes().Summary() << std::endl;
            }
            return Progress::Done;
        case ScriptCommand::Memory:
            PrintMemory();
            return Progress::Done;
        case ScriptCommand::Startup:
            out_ << "startup: first_frame_ms=" << Fixed(platform_.StartupMilliseconds(), 1)
                 << std::endl;
            return Progress::Done;
        case ScriptCommand::SignIn:
            if (!scene_.signIn) return Fail(step, "the scene has no sign-in panel");
            if (step.name == "reset") {
                scene_.signIn->ResetSignInDataForTesting();
            } else if (step.name == "signed-yesterday") {
                scene_.signIn->SimulateSignedYesterday();
            } else {
                scene_.signIn->SimulateBreakStreak();
            }
            return Progress::Done;
        case ScriptCommand::Quit:
            engine::Application::Quit();
            // Skips the remaining steps. BeforeStep still adds one after Done, leaving the index
            // at size() + 1, so a test for the end has to accept values beyond size().
            next_ = script_.steps.size();
            return Progress::Done;
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::WaitUntilState(const ScriptStep& step) {
    // Without a game this stays pending until the timeout instead of failing at once.
    if (scene_.game && scene_.game->GetCurrentState() == step.state) return Progress::Done;
    if (TimedOut(step))
        return Fail(step,
                    "still in state " + StateName() + " after " + Fixed(step.timeout, 1) + " s");
    return Progress::Pending;
}

ScriptRunner::Progress ScriptRunner::WaitUntilShown(const ScriptStep& step) {
    const engine::SceneObject* object = SceneQuery::Find(world_, step.name);
    // Only a hidden object is waited for. One that does not exist yet fails in the first call,
    // whatever the timeout.
    if (!object) return Fail(step, "no object named '" + step.name + "'");
    if (object->ActiveInHierarchy()) return Progress::Done;
    if (TimedOut(step))
        return Fail(step,
                    "'" + step.name + "' still hidden after " + Fixed(step.timeout, 1) + " s");
    return Progress::Pending;
}

ScriptRunner::Progress ScriptRunner::Tap(const ScriptStep& step) {
    engine::SceneObject* object = SceneQuery::Find(world_, step.name);
    if (!object) return Fail(step, "no object named '" + step.name + "'");
    std::string error;
    if (!SceneQuery::Tap(*object, error)) return Fail(step, error);
    return Progress::DoneFrame;
}

// Two taps reach the game as the platform delivers a person's double tap, so the event system
// treats them as it treats real ones.
ScriptRunner::Progress ScriptRunner::DoubleTap(const ScriptStep& step) {
    constexpr double kGapSeconds = 0.12;
    // The start frame was noted in this same call, so the counts are equal only the first time;
    // later calls go on to the second tap.
    if (world_.FrameCount() == startFrame_) {
        engine::SceneObject* object = SceneQuery::Find(world_, step.name);
        if (!object) return Fail(step, "no object named '" + step.name + "'");
        if (!object->ActiveInHierarchy()) return Fail(step, "'" + step.name + "' is not shown");
        // Remembered so that the second tap lands on the same spot even if the first one moved or
        // hid the object.
        doubleTapPoint_ = object->Transform()->GetWorldRect().Center();
        // Queued directly, without the check the tap command makes for something lying on top:
        // whatever is at this point gets the taps.
        engine::Input::QueuePointerDown(doubleTapPoint_);
        engine::Input::QueuePointerUp(doubleTapPoint_);
        return Progress::Pending;
    }
    // At 60 frames a second the seventh frame is at 0.117 s, still too early, so the second tap
    // goes out in the eighth, at 0.133 s.
    if (StepSeconds() < kGapSeconds) return Progress::Pending;
    engine::Input::QueuePointerDown(doubleTapPoint_);
    engine::Input::QueuePointerUp(doubleTapPoint_);
    return Progress::DoneFrame;
}

ScriptRunner::Progress ScriptRunner::TapCell(const ScriptStep& step) {
    if (!scene_.board) return Fail(step, "the scene has no board");
    const int n = scene_.board->GetCurrentBoardDimension();
    // Negative values were refused by the parser, so only the upper bound is left: a board of 6
    // takes 0 to 5.
    if (step.row >= n || step.col >= n)
        return Fail(step, "the board is " + std::to_string(n) + "x" + std::to_string(n));
    game::BoardCellView* view = scene_.board->GetCellView(step.row, step.col);
    if (!view) return Fail(step, "the board has no cells yet");
    std::string error;
    if (!SceneQuery::Tap(*view->GetSceneObject(), error)) return Fail(step, error);
    return Progress::DoneFrame;
}

// Works in two calls. The first taps the stone with the most destinations and remembers its cell;
// the second, a frame later, checks that the game selected it.
ScriptRunner::Progress ScriptRunner::TapMovable(const ScriptStep& step) {
    game::GameManager* game = scene_.game;
    // Second call: the tap had its frame; the stone must now be selected.
    if (tapped_.IsSet()) {
        // Copied and cleared before the check, so that the next tap-movable starts with its first
        // call again.
        const game::CellPos cell = tapped_;
        tapped_ = game::CellPos::None();
        if (game->GetSelectedPiecePosition() != cell)
            return Fail(step, "the stone at " + std::to_string(cell.x) + " " +
                                  std::to_string(cell.y) + " was not selected");
        out_ << "tap-movable: selected " << cell.x << " " << cell.y << " with "
             << game->GetValidMovePositions().size() << " destinations" << std::endl;
        return Progress::Done;
    }
    // HumanToAct also turns this down while the computer's turn is being processed. Past this
    // check the game and its rules are known to exist, so both are used below without another
    // test.
    if (!game || game->GetCurrentState() != game::GameState::MovingPieces || !HumanToAct())
        return Fail(step, "not a player's move (state " + StateName() + ")");
    const game::GameRules& rules = *game->GetGameRules();
    // The stone with the most destinations shows the most.
    game::CellPos best = game::CellPos::None();
    std::size_t most = 0;
    for (const game::CellPos stone : rules.GetAllPiecesOfCurrentPlayer()) {
        const std::size_t moves = rules.GetValidMoves(stone.x, stone.y).size();
        // Stones that cannot move are passed over because the count starts at 0, and the first of
        // equals is kept: with 0, 2, 3 and 3 destinations the third stone is chosen.
        if (moves > most) {
            most = moves;
            best = stone;
        }
    }
    if (!best.IsSet()) return Fail(step, "no stone of the side to move can move");
    std::string error;
    if (!SceneQuery::Tap(*scene_.board->GetCellView(best.x, best.y)->GetSceneObject(), error))
        return Fail(step, error);
    // Set only once the tap went through. Pending then gives the game a frame to react before the
    // selection is checked.
    tapped_ = best;
    return Progress::Pending;
}

ScriptRunner::Progress ScriptRunner::PressKey(const ScriptStep& step) {
    // Down in this frame, up in the next, as a key press reaches the game from the keyboard.
    if (world_.FrameCount() == startFrame_) {
        engine::Input::QueueKeyDown(step.key);
        return Progress::Pending;
    }
    // The release gets a frame of its own too before the next step runs.
    engine::Input::QueueKeyUp(step.key);
    return Progress::DoneFrame;
}

// Each character as a keyboard gives it: a key press (for letters and digits) with its text.
void ScriptRunner::TypeText(const std::string& text) {
    // The first byte of a UTF-8 character tells its length: 0xe0 to 0xef means 3 bytes. 棋手2 is 3 +
    // 3 + 1 bytes and goes out as three characters, of which only the 2 also presses a key.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xf0) {
            length = 4;
        } else if (lead >= 0xe0) {
            length = 3;
        } else if (lead >= 0xc0) {
            length = 2;
        }
        // substr stops at the end of the text, so a character cut short there is sent as it is and
        // the loop still ends.
        const std::string character = text.substr(i, length);
        i += length;
        // The key lookup ignores case, so A presses the same key as a, while the text keeps its
        // capital. Longer characters, spaces and punctuation arrive as text alone.
        const auto key = character.size() == 1 ? ScriptParser::KeyFromName(character)
                                               : std::optional<engine::KeyCode>();
        if (key) engine::Input::QueueKeyDown(*key);
        engine::Input::QueueText(character);
        if (key) engine::Input::QueueKeyUp(*key);
    }
}

ScriptRunner::Progress ScriptRunner::Screenshot(const ScriptStep& step) {
    const platform::ScreenshotResult result = platform_.SaveScreenshot(world_, step.name);
    // Nothing is printed for a failed save, so a screenshot line in the output means the file was
    // written.
    if (!result.success) return Fail(step, "screenshot failed: " + result.error);
    out_ << "screenshot: " << step.name << std::endl;
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::ExpectText(const ScriptStep& step) {
    const engine::SceneObject* object = SceneQuery::Find(world_, step.name);
    if (!object) return Fail(step, "no object named '" + step.name + "'");
    const engine::ui::Text* text = SceneQuery::TextOf(*object);
    if (!text) return Fail(step, "'" + step.name + "' has no text");
    // The whole text must match, either as stored or in its plain form. A failure quotes the
    // stored one.
    if (text->text != step.text && text->PlainText() != step.text)
        return Fail(step, "the text is \"" + text->text + "\"");
    return Progress::Done;
}

// Sets up the bots in its first call, then in each call tests the goal, a lost goal and the
// timeout in that order, and lets the bots act only if none of them ended the step.
ScriptRunner::Progress ScriptRunner::PlayHuman(const ScriptStep& step) {
    game::GameManager* game = scene_.game;
    if (!game || !scene_.board) return Fail(step, "the scene has no match");
    // No bots means the first call for this step, as StopBots empties the list whenever a
    // play-human ends.
    if (bots_.empty()) {
        const bool local = game->GetGameMode() == game::GameMode::LocalVsLocal;
        const game::Player human = game->GetHumanPlayer();
        for (const game::Player side : {game::Player::Black, game::Player::White}) {
            // In a local match both colours are played by bots; otherwise only the human's colour
            // is, and the game moves the other side itself.
            if (local || side == human)
                bots_.push_back(
                    std::make_unique<ScreenTapBot>(side, step.bot, BOT_REACTION_SECONDS));
        }
        winner_ = game::Player::None;
        // Cleared so that the end of an earlier match is not taken for the end of this one.
        announced_ = false;
        gameOverToken_ = game->OnGameOver.Subscribe([this](game::Player winner, bool resigned) {
            winner_ = winner;
            resigned_ = resigned;
            announced_ = true;
        });
    }
    const game::GameState state = game->GetCurrentState();
    const bool over = state == game::GameState::GameOver;
    // The end is announced a moment after the last stone went.
    bool reached = over && announced_ && !step.untilState && step.count == 0;
    // A state alone is not enough: the human must also be to act, so the next step of the script
    // can make a move at once.
    if (step.untilState) reached = state == *step.untilState && HumanToAct();
    // Assigned last, so when both options are given the stone count alone decides.
    if (step.count > 0) reached = HumanStones() >= step.count;
    if (reached) {
        if (over) PrintMatch();
        // Must come on success too, or the bots would be taken for those of the next play-human
        // and the callback would stay subscribed.
        StopBots();
        return Progress::Done;
    }
    // A match that is over can no longer reach a state or stone goal, so this fails now rather
    // than at the timeout. Without such a goal the step goes on until the end is announced.
    if (over && (step.untilState || step.count > 0)) return Fail(step, "the match ended first");
    if (TimedOut(step))
        return Fail(step,
                    "no end after " + Fixed(step.timeout, 0) + " s (state " + StateName() + ")");
    // Each bot gets the time of the frame just passed, from which it can count its reaction time.
    for (const auto& bot : bots_)
        bot->Act(*game, *scene_.board, engine::Time::deltaTime);
    return Progress::Pending;
}

// False without a game or rules and while the computer's turn is processed. In a local match a
// person plays both sides, so it does not matter whose turn it is.
bool ScriptRunner::HumanToAct() const {
    const game::GameManager* game = scene_.game;
    const game::GameRules* rules = game ? game->GetGameRules() : nullptr;
    if (!rules || game->IsProcessingAITurn()) return false;
    return game->GetGameMode() == game::GameMode::LocalVsLocal ||
           rules->GetCurrentPlayer() == game->GetHumanPlayer();
}

// Counts the colour the game names as human, even in a local match where bots play both. Without
// rules it is 0, so a stones= goal is not reached.
int ScriptRunner::HumanStones() const {
    const game::GameRules* rules = scene_.game ? scene_.game->GetGameRules() : nullptr;
    if (!rules) return 0;
    return scene_.game->GetHumanPlayer() == game::Player::Black ? rules->GetBlackPiecesCount()
                                                                : rules->GetWhitePiecesCount();
}

// Gives none before a match starts and after it ends. In between it is the digest of the record
// the game would be resumed from, so two printed states can be compared by one value.
std::string ScriptRunner::MatchDigest() const {
    const game::GameManager* game = scene_.game;
    if (!game || game->GetCurrentState() == game::GameState::WaitingToStart ||
        game->GetCurrentState() == game::GameState::GameOver)
        return "none";
    return game::ResumeRecordStore::Digest(game->TakeResumeRecord());
}

// Works without a game as well, so that failure messages can use it unchecked.
std::string ScriptRunner::StateName() const {
    return scene_.game ? game::ToString(scene_.game->GetCurrentState()) : "none";
}

// Prints one line of key=value fields. Without a game the fields from mode to destinations are
// left out, while state, screens and digest are still printed; without rules only the player and
// the stone counts are missing.
void ScriptRunner::PrintState() const {
    out_ << "state: state=" << StateName();
    if (const game::GameManager* game = scene_.game) {
        const game::GameRules* rules = game->GetGameRules();
        out_ << " mode=" << game::ToString(game->GetGameMode())
             << " size=" << game::Dimension(game->GetBoardSize());
        if (rules) {
            out_ << " player=" << game::ToString(rules->GetCurrentPlayer())
                 << " black=" << rules->GetBlackPiecesCount()
                 << " white=" << rules->GetWhitePiecesCount();
        }
        out_ << " last=" << CellText(game->GetLastPlacedPosition())
             << " selected=" << CellText(game->GetSelectedPiecePosition()) << " destinations=";
        // Joined with semicolons, since the text of each cell has commas in it.
        const auto& destinations = game->GetValidMovePositions();
        for (std::size_t i = 0; i < destinations.size(); ++i)
            out_ << (i ? ";" : "") << CellText(destinations[i]);
        if (destinations.empty()) out_ << "none";
    }
    out_ << " screens=";
    bool first = true;
    if (scene_.canvas) {
        for (const auto& child : scene_.canvas->Children()) {
            // Lists only the direct children of the canvas that are switched on themselves; what
            // is shown inside them does not appear.
            if (!child->ActiveSelf()) continue;
            out_ << (first ? "" : ",") << child->Name();
            first = false;
        }
    }
    out_ << " digest=" << MatchDigest() << std::endl;
}

// "R,C@x,y,w,h" (the cell and where it is on screen), or "none".
std::string ScriptRunner::CellText(game::CellPos cell) const {
    // A cell that is not set, a scene without a board and a board without that cell all end up as
    // none, so callers can pass any position.
    const game::BoardCellView* view =
        cell.IsSet() && scene_.board ? scene_.board->GetCellView(cell.x, cell.y) : nullptr;
    if (!view) return "none";
    return std::to_string(cell.x) + "," + std::to_string(cell.y) + "@" +
           RectText(*view->GetSceneObject());
}

// Uses the game without a test, relying on PlayHuman having checked it. The winner and the
// resignation are those the game-over callback stored; the rest is read from the game now.
void ScriptRunner::PrintMatch() const {
    const game::GameManager& game = *scene_.game;
    const game::GameRules* rules = game.GetGameRules();
    out_ << "match: winner=" << game::ToString(winner_) << (resigned_ ? " resigned" : "")
         << " black=" << (rules ? rules->GetBlackPiecesCount() : 0)
         << " white=" << (rules ? rules->GetWhitePiecesCount() : 0)
         << " black_rewards=" << game.GetBlackTotalRewards()
         << " white_rewards=" << game.GetWhiteTotalRewards()
         << " game_seconds=" << Fixed(game.GetTotalGameTime(), 1) << std::endl;
}

void ScriptRunner::PrintMemory() {
    out_ << "memory: resident_mb=" << Fixed(Megabytes(platform::ProcessMemory::ResidentBytes()), 1)
         << " peak_mb=" << Fixed(Megabytes(platform::ProcessMemory::PeakResidentBytes()), 1)
         << std::endl;
    // Handed over as a function, so the pictures are gathered and summed only if the log calls it.
    engine::Log::Debug([&] {
        std::size_t pictures = 0;
        for (const engine::Sprite* sprite : engine::Resources::LoadAll<engine::Sprite>(""))
            pictures += sprite->pixels.size();
        platform::SdlRenderer& renderer = platform_.Renderer();
        return "[Memory] pictures " + Fixed(Megabytes(pictures), 1) + " MB, textures " +
               Fixed(Megabytes(renderer.SpriteCache().Bytes()), 1) + " MB in " +
               std::to_string(renderer.SpriteCache().Size()) + ", text " +
               Fixed(Megabytes(renderer.TextCache().Bytes()), 1) + " MB in " +
               std::to_string(renderer.TextCache().Size());
    });
}

}  // namespace app
