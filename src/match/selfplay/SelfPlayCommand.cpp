/*
 * Runs a batch of self-play matches from command line arguments and reports them as key=value
 * text. Parse turns the arguments into a match count and a runner configuration, or into an error
 * text that ends the run with status 2. RunSelfPlay then quiets the log, swaps in a preference
 * store in memory, plays the matches one after another on a single SelfPlayRunner and adds up
 * their outcomes for the summary. The log sink and level are put back before it returns.
 */
#include "match/selfplay/SelfPlayCommand.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>

#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/ParseNumber.h"
#include "engine/Prefs.h"
#include "match/selfplay/SelfPlayRunner.h"

namespace game {

namespace {

constexpr int MAX_MATCHES = 1000000;

// A flag that is left out keeps the default from SelfPlayRunner::Config. The match count has no
// usable default, so Parse insists on it.
struct Arguments {
    int matches = 0;
    SelfPlayRunner::Config config;
};

// The error text, or none when the arguments are good.
std::optional<std::string> Parse(const std::vector<std::string>& args, Arguments& parsed) {
    bool haveCount = false;
    // Walks the arguments in pairs: for --selfplay 10 --size 6, i is 0 and then 2. Flags may come
    // in any order, and a repeated flag overwrites the earlier value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool hasValue = i + 1 < args.size();
        // The word after a flag is taken as its value even when it looks like a flag itself, so
        // --size --mode fails with the --size message.
        const std::string value = hasValue ? args[i + 1] : std::string();
        if (flag == "--selfplay") {
            const auto n = engine::ParseNumberIn<int>(value, 1, MAX_MATCHES);
            if (!n)
                return "--selfplay needs a match count from 1 to " + std::to_string(MAX_MATCHES);
            parsed.matches = *n;
            haveCount = true;
        } else if (flag == "--size") {
            if (value == "6") {
                parsed.config.size = BoardSize::Size6x6;
            } else if (value == "8") {
                parsed.config.size = BoardSize::Size8x8;
            } else {
                return "--size takes 6 or 8";
            }
        } else if (flag == "--mode") {
            if (value == "ai") {
                parsed.config.mode = GameMode::LocalVsAI;
            } else if (value == "local") {
                parsed.config.mode = GameMode::LocalVsLocal;
            } else {
                return "--mode takes ai or local";
            }
        } else if (flag == "--black") {
            const auto kind = MatchBot::KindFromName(value);
            if (!kind) return "--black takes easy or hard";
            parsed.config.blackBot = *kind;
        } else if (flag == "--difficulty") {
            if (value == "easy") {
                parsed.config.difficulty = AIDifficulty::Easy;
            } else if (value == "hard") {
                parsed.config.difficulty = AIDifficulty::Hard;
            } else {
                return "--difficulty takes easy or hard";
            }
        } else if (flag == "--frames") {
            if (value == "due") {
                parsed.config.skipIdleFrames = true;
            } else if (value == "every") {
                parsed.config.skipIdleFrames = false;
            } else {
                return "--frames takes due or every";
            }
        } else if (flag == "--seed") {
            const auto seed = engine::ParseSeed(value);
            if (!seed) return std::string("--seed ") + engine::SEED_RANGE_TEXT;
            parsed.config.seed = *seed;
        } else {
            return "unknown argument: " + flag;
        }
        ++i;  // every flag takes one value
    }
    // Checked after the loop because the count may stand anywhere among the flags.
    if (!haveCount) return "--selfplay needs a match count";
    return std::nullopt;
}

const char* SideName(Player player) {
    switch (player) {
        case Player::Black:
            return "black";
        case Player::White:
            return "white";
        // A match that stalled, hung or was left unfinished has no winner and prints this.
        default:
            return "none";
    }
}

// Fields on a match line are separated by spaces, so a detail such as "both sides blocked" becomes
// both-sides-blocked and stays one field.
std::string Token(std::string text) {
    for (char& ch : text) {
        if (ch == ' ') ch = '-';
    }
    return text;
}

// Keeps one decimal place, so 12.34 gives 12.3. snprintf cuts the text at 31 characters to fit the
// buffer.
std::string Fixed(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace

int RunSelfPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments parsed;
    // Bad arguments return before the log or the preference store is touched, so nothing has to be
    // put back.
    if (auto problem = Parse(args, parsed)) {
        err << "fangzhen: " << *problem << "\n"
            << "usage: fangzhen --selfplay N [--size 6|8] [--mode ai|local] [--black easy|hard] "
               "[--difficulty easy|hard] [--frames due|every] [--seed S]\n";
        return 2;
    }
    // The match's own log lines are for debugging the game; errors still reach stderr. Lines
    // below that level are not even built.
    engine::Log::Sink previousSink =
        engine::Log::SetSink([&err](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) err << text << "\n";
        });
    const engine::LogLevel previousLevel = engine::Log::MinimumLevel();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);

    // The matches record statistics, titles and coins: into a store of their own in memory,
    // never the player's.
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    // Measures real time, unlike virtual_seconds, and starts before the runner so that building
    // the scene is included.
    const auto started = std::chrono::steady_clock::now();
    // One runner serves the whole batch, since PlayMatch leaves a match that is still running
    // before it returns.
    SelfPlayRunner runner(parsed.config);
    int blackWins = 0, whiteWins = 0, stalls = 0, unfinished = 0, hangs = 0, removalTimeouts = 0;
    for (int i = 0; i < parsed.matches; ++i) {
        const SelfPlayRunner::Outcome o = runner.PlayMatch(i);
        // A match without a winner adds to neither side, only to the stall, unfinished or hang
        // count below.
        blackWins += o.winner == Player::Black ? 1 : 0;
        whiteWins += o.winner == Player::White ? 1 : 0;
        stalls += o.end == SelfPlayRunner::End::Stall ? 1 : 0;
        unfinished += o.end == SelfPlayRunner::End::Unfinished ? 1 : 0;
        hangs += o.end == SelfPlayRunner::End::Hang ? 1 : 0;
        // Counts turns and not matches, so one match may add several.
        removalTimeouts += o.removalTimeouts;
        out << "match=" << (i + 1) << " winner=" << SideName(o.winner) << " turns=" << o.turns
            << " black_rewards=" << o.blackRewards << " white_rewards=" << o.whiteRewards
            << " virtual_seconds=" << Fixed(o.virtualSeconds)
            << " end=" << SelfPlayRunner::EndName(o.end);
        // This field and the detail appear only when they have something to tell, so readers of
        // the output should find fields by key and not by position.
        if (o.removalTimeouts > 0) out << " removal_timeouts=" << o.removalTimeouts;
        if (!o.detail.empty()) out << " detail=" << Token(o.detail);
        out << "\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The draws field is fixed at 0, as the runner has no kind of ending for a draw.
    out << "matches=" << parsed.matches << " black_wins=" << blackWins
        << " white_wins=" << whiteWins << " draws=0 stalls=" << stalls
        << " unfinished=" << unfinished << " hangs=" << hangs
        << " removal_timeouts=" << removalTimeouts << " seconds=" << Fixed(seconds) << "\n";
    out.flush();
    // The sink installed above refers to err, so it must not stay behind once this function has
    // returned.
    engine::Log::SetSink(std::move(previousSink));
    engine::Log::SetMinimumLevel(previousLevel);
    // Only a hang makes the run fail; stalls and unfinished matches are reported but still give 0.
    return hangs > 0 ? 1 : 0;
}

}  // namespace game
