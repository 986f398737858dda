/*
 * Plays a match scene inside a test world without a screen. Taps and presses go in through the
 * scene's own buttons and match controller, and results are read back from the cell views, the
 * rules engine, the world's log and the recorded audio. Messages and sounds are not stored here:
 * each query filters the world's records again, and clearing only moves the index where the next
 * query starts. Board changes made directly on the rules engine are followed by a refresh of which
 * cells can be tapped.
 */
#include "support/MatchHarness.h"

#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "engine/AudioClip.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "match/GameManager.h"
#include "match/selfplay/MatchScene.h"
#include "progress/GameSettings.h"
#include "support/ScriptedStrategy.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

using namespace game;

namespace {

// Log lines that begin with this text count as messages. It must match what is logged byte for
// byte, or Messages() comes back empty.
constexpr std::string_view kMessagePrefix = "游戏消息: ";

}  // namespace

MatchHarness::MatchHarness() : MatchHarness(Options{}) {}

MatchHarness::MatchHarness(const Options& options) {
    scene = std::make_unique<MatchScene>(world.World(), MatchScene::Options{options.stoneVariants});
    GameSettings& settings = scene->Settings();
    // The settings go in before the first step, so the managers take that step with the chosen
    // values.
    settings.SetBoardSize(options.size);
    settings.SetGameMode(options.mode);
    settings.SetAIDifficulty(options.difficulty);
    settings.SetCasualMode(options.casualMode);
    world.Step(0);  // first-active steps of the managers
    // Sounds from the set-up are left out of later counts. Messages from it stay, as messagesFrom
    // is still 0.
    ClearSounds();
}

// The scene was built on the world, so it has to go while the world still exists.
MatchHarness::~MatchHarness() { scene.reset(); }

GameManager& MatchHarness::Game() const { return scene->Game(); }
BoardManager& MatchHarness::Board() const { return scene->Board(); }
GameSettings& MatchHarness::Settings() const { return scene->Settings(); }
AudioManager& MatchHarness::Audio() const { return scene->Audio(); }
UIManager& MatchHarness::Ui() const { return scene->Ui(); }

void MatchHarness::PressStart() { Game().StartGame(); }

void MatchHarness::PressResign() { Game().ResignGame(); }

bool MatchHarness::Tap(int row, int col) {
    BoardCellView* view = Board().GetCellView(row, col);
    // The click event is raised directly below, without passing through input, so the check for a
    // disabled button has to be made here.
    if (!view || !view->button || !view->button->IsInteractable()) return false;
    view->button->onClick.Raise();
    return true;
}

GameState MatchHarness::State() const { return Game().GetCurrentState(); }

Player MatchHarness::Current() const {
    // The rules may not exist yet; that reads as no player instead of failing.
    const GameRules* rules = Game().GetGameRules();
    return rules ? rules->GetCurrentPlayer() : Player::None;
}

std::string MatchHarness::Message() const { return Ui().Display().gameMessage; }

std::vector<std::string> MatchHarness::Messages() const {
    std::vector<std::string> messages;
    const auto& lines = world.Log().Lines();
    for (std::size_t i = messagesFrom; i < lines.size(); ++i) {
        const std::string& text = lines[i].text;
        // Searching backwards from position 0 can match only at the start of the line, so the
        // prefix in the middle of a text doesn't count.
        if (text.rfind(kMessagePrefix, 0) == 0)
            messages.push_back(text.substr(kMessagePrefix.size()));
    }
    return messages;
}

bool MatchHarness::SawMessage(std::string_view text) const {
    for (const std::string& message : Messages()) {
        // The whole text has to match; a part of a message is not enough.
        if (message == text) return true;
    }
    return false;
}

void MatchHarness::ClearMessages() { messagesFrom = world.Log().Lines().size(); }

HighlightType MatchHarness::Highlight(int row, int col) const {
    const BoardCellView* view = Board().GetCellView(row, col);
    // Worked out from the picture on show, so a hidden or wrong overlay is noticed even if the
    // state behind it is right.
    return view ? scene->HighlightOf(view->ShownHighlightSprite()) : HighlightType::None;
}

bool MatchHarness::Tappable(int row, int col) const {
    const BoardCellView* view = Board().GetCellView(row, col);
    return view && view->IsInteractable();
}

std::vector<CellPos> MatchHarness::TappableCells() const {
    // Filled row by row, left to right; a test that compares whole lists can rely on that order.
    std::vector<CellPos> cells;
    const int n = Board().GetCurrentBoardDimension();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (Tappable(r, c)) cells.push_back({r, c});
        }
    }
    return cells;
}

std::string MatchHarness::ShownStone(int row, int col) const {
    const BoardCellView* view = Board().GetCellView(row, col);
    const engine::Sprite* sprite = view ? view->ShownPieceSprite() : nullptr;
    return sprite ? sprite->name : std::string();
}

std::vector<std::string> MatchHarness::Sounds() const {
    std::vector<std::string> names;
    const auto records =
        world.Audio().RecordsOf(engine::RecordingAudioBackend::Action::PlayOneShot);
    for (std::size_t i = soundsFrom; i < records.size(); ++i) {
        // A record without a clip still gets an entry, with an empty name, so the list stays in
        // step with the records.
        names.push_back(records[i].clip ? records[i].clip->name : std::string());
    }
    return names;
}

int MatchHarness::CountSound(std::string_view name) const {
    int count = 0;
    for (const std::string& sound : Sounds())
        count += sound == name ? 1 : 0;
    return count;
}

void MatchHarness::ClearSounds() {
    // soundsFrom indexes the one-shot records alone, so it must be taken from the same filtered
    // list that Sounds() reads.
    soundsFrom = world.Audio().RecordsOf(engine::RecordingAudioBackend::Action::PlayOneShot).size();
}

bool MatchHarness::HasPref(const std::string& key) const { return engine::Prefs::HasKey(key); }

int MatchHarness::PrefInt(const std::string& key, int fallback) const {
    return engine::Prefs::GetInt(key, fallback);
}

void MatchHarness::UseScriptedStrategy() {
    Game().strategyFactory = [this](AIDifficulty) {
        auto strategy = std::make_unique<ScriptedStrategy>();
        // Ownership goes to the caller of the factory; this plain pointer follows the latest
        // strategy built. Answers queued on an earlier one are not carried over.
        scripted = strategy.get();
        return std::unique_ptr<IAIStrategy>(std::move(strategy));
    };
}

// Needs existing rules, so start the match first. Rows or cells beyond the board are ignored, and
// missing ones keep the new board's initial value.
void MatchHarness::LoadBoard(const std::vector<std::string>& rows) {
    GameRules* rules = Game().GetGameRules();
    game::Board board(rules->GetBoardSize());
    for (int r = 0; r < board.Size() && r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < board.Size() && c < static_cast<int>(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            board(r, c) = ch == 'B'   ? PieceType::Black
                          : ch == 'W' ? PieceType::White
                                      : PieceType::Empty;
        }
    }
    rules->LoadBoardState(board);
    Game().RefreshBoardInteractivity();
}

void MatchHarness::SetCurrent(Player player) {
    Game().GetGameRules()->ForceSetCurrentPlayer(player);
    Game().RefreshBoardInteractivity();
}

// Neighbouring cells always differ in colour, so no line or square of one colour forms. On a 6x6
// board (0,0) is black and (0,1) white, which lets each side remove an opposing stone.
void MatchHarness::PlayIntoMovingPhase() {
    PressStart();
    const int n = Board().GetCurrentBoardDimension();
    std::vector<std::string> rows;
    for (int r = 0; r < n; ++r) {
        std::string row;
        for (int c = 0; c < n; ++c)
            row += (r + c) % 2 == 0 ? 'B' : 'W';
        rows.push_back(row);
    }
    // The last corner has an even sum, 2(n - 1), so the pattern wants a black stone there. It is
    // left empty for Black to place by a real tap.
    rows[n - 1][n - 1] = '.';
    LoadBoard(rows);
    Tap(n - 1, n - 1);  // Black fills the board
    if (Game().GetGameMode() == GameMode::LocalVsAI && scripted) {
        // Queued before any more frames run, so the answer is waiting when the computer asks
        // during them.
        scripted->transitionRemovals.push_back({0, 0});
        RunUntil([this] { return Current() == Player::Black; });
    } else {
        Tap(0, 0);  // White removes first
    }
    Tap(0, 1);
}

// The condition is tested before each frame, so one that already holds costs no game time, and
// once more after the last frame.
bool MatchHarness::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    for (double t = 0; t < limitSeconds; t += 1.0 / 60.0) {
        if (done()) return true;
        Step();
    }
    return done();
}

std::vector<std::string> MatchHarness::BoardRows() const {
    const game::Board board = Game().GetGameRules()->GetBoardStateCopy();
    std::vector<std::string> rows;
    for (int r = 0; r < board.Size(); ++r) {
        std::string row;
        for (int c = 0; c < board.Size(); ++c) {
            row += board(r, c) == PieceType::Black   ? 'B'
                   : board(r, c) == PieceType::White ? 'W'
                                                     : '.';
        }
        rows.push_back(row);
    }
    return rows;
}
