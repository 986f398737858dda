#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellPos.h"
#include "core/GameEnums.h"
#include "support/TestWorld.h"

namespace game {
class AudioManager;
class BoardManager;
class GameManager;
class GameSettings;
class MatchScene;
class UIManager;
}  // namespace game

// A headless match for behaviour tests: the test world with the objects a match needs (match
// controller, board view with both grids, settings, audio, screen controller). Tests tap cells,
// press start and resign, advance virtual time and read messages, states, highlights, tappable
// cells, sounds and preferences.
class ScriptedStrategy;

class MatchHarness {
public:
    struct Options {
        game::BoardSize size = game::BoardSize::Size6x6;
        game::GameMode mode = game::GameMode::LocalVsLocal;
        game::AIDifficulty difficulty = game::AIDifficulty::Easy;
        bool casualMode = false;
        // Pictures per colour; stones showing the same picture share an identity key.
        int stoneVariants = 3;
    };

    MatchHarness();
    explicit MatchHarness(const Options& options);
    ~MatchHarness();

    TestWorld& World() { return world; }
    game::GameManager& Game() const;
    game::BoardManager& Board() const;
    game::GameSettings& Settings() const;
    game::AudioManager& Audio() const;
    game::UIManager& Ui() const;
    game::MatchScene& Scene() const { return *scene; }

    // The match screen's controls.
    void PressStart();
    void PressResign();
    // A tap on a board cell; false (and nothing happens) when the cell is not tappable.
    bool Tap(int row, int col);

    void Step(float seconds = 1.f / 60.f) { world.Step(seconds); }
    void Advance(double seconds, float frameSeconds = 1.f / 60.f) {
        world.Advance(seconds, frameSeconds);
    }
    // Frames of 1/60 s until the condition holds; false when it still fails after `limit` s.
    bool RunUntil(const std::function<bool()>& done, double limitSeconds = 5.0);

    game::GameState State() const;
    game::Player Current() const;
    // The message line as shown now.
    std::string Message() const;
    // Every message shown since the harness was built or the last ClearMessages, in order.
    std::vector<std::string> Messages() const;
    bool SawMessage(std::string_view text) const;
    void ClearMessages();

    // The highlight shown on a cell (None when the overlay is hidden).
    game::HighlightType Highlight(int row, int col) const;
    bool Tappable(int row, int col) const;
    std::vector<game::CellPos> TappableCells() const;
    // The picture's name of the stone shown in a cell; empty when none.
    std::string ShownStone(int row, int col) const;

    // Names of the effects played since the last ClearSounds, in order.
    std::vector<std::string> Sounds() const;
    int CountSound(std::string_view name) const;
    void ClearSounds();

    bool HasPref(const std::string& key) const;
    int PrefInt(const std::string& key, int fallback = 0) const;

    // From the next match on, the computer asks a scripted strategy (the latest one built).
    void UseScriptedStrategy();
    ScriptedStrategy* Scripted() const { return scripted; }

    // Puts stones on the rules engine's board ('B', 'W', '.' per cell, one string per row);
    // the match controller gives them their records as for any board change.
    void LoadBoard(const std::vector<std::string>& rows);
    // Makes `player` the side to act (as the rules engine's forced change of player does).
    void SetCurrent(game::Player player);
    // Starts a match, plays a placing phase without rewards (a checkerboard whose last stone
    // Black places) and the transition's two removals (White takes (0,0), Black (0,1)), so that
    // the moving phase begins with Black to move. Against the computer (with the scripted
    // strategy, Black moving first) the computer is given the answer (0,0).
    void PlayIntoMovingPhase();
    // The rules engine's board in the same notation.
    std::vector<std::string> BoardRows() const;

private:
    mutable TestWorld world;
    std::unique_ptr<game::MatchScene> scene;
    ScriptedStrategy* scripted = nullptr;
    std::size_t messagesFrom = 0;
    std::size_t soundsFrom = 0;
};
