#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/GameEnums.h"
#include "match/selfplay/MatchBot.h"

namespace engine {
class World;
}

namespace game {

class IAIStrategy;
class MatchScene;

// Plays whole matches headless on a virtual clock through the same match controller the app
// uses, with bots tapping for the human sides, and tells how each match ended.
class SelfPlayRunner {
public:
    struct Config {
        BoardSize size = BoardSize::Size8x8;
        GameMode mode = GameMode::LocalVsAI;
        MatchBot::Kind blackBot = MatchBot::Kind::Easy;
        // The computer's difficulty against the bot; in local mode the kind of White's bot.
        AIDifficulty difficulty = AIDifficulty::Easy;
        std::uint64_t seed = 1;
        float frameSeconds = 0.05f;
        // Frames in which nothing can happen (no sequence, clock or bot is due) are skipped: the
        // clock moves on in one step to the frame of the next wake-up. Off: every frame is run.
        bool skipIdleFrames = true;
        int maxMovingTurns = 1000;
        // Virtual seconds without any change of the board after which a match is given up.
        double noProgressSeconds = 300;
        // The computer opponent instead of the built-in one (to try other opponents).
        std::function<std::unique_ptr<IAIStrategy>(AIDifficulty)> computer;
        // When set, the match writes its resume record at every point of rest and each text
        // written is handed over (tests); otherwise no record is written.
        std::function<void(const std::string& record)> onResumeRecord;
    };

    enum class End { Removal, Resignation, Stall, Unfinished, Hang };

    struct Outcome {
        End end = End::Unfinished;
        Player winner = Player::None;
        int turns = 0;
        int movingTurns = 0;
        int blackRewards = 0;
        int whiteRewards = 0;
        double virtualSeconds = 0;
        // Frames run (fewer than virtualSeconds / frameSeconds when idle frames are skipped).
        int frames = 0;
        // Turns of the computer ended by the clock during its removal retries.
        int removalTimeouts = 0;
        // Turns of a bot ended by the clock.
        int botTimeouts = 0;
        // Why a stall or a hang was called.
        std::string detail;
    };

    explicit SelfPlayRunner(Config config);
    ~SelfPlayRunner();
    SelfPlayRunner(const SelfPlayRunner&) = delete;
    SelfPlayRunner& operator=(const SelfPlayRunner&) = delete;

    // Plays match `index` (0-based); the randomness of each match is seeded from seed + index.
    Outcome PlayMatch(int index);

    static const char* EndName(End end);

private:
    struct Watch;

    // The frames the next step spans: one, or all of those up to the next wake-up.
    int NextStepFrames(const GameManager& game, double secondsToStall) const;

    Config config;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<MatchScene> scene;
    MatchBot blackBot;
    MatchBot whiteBot;
};

}  // namespace game
