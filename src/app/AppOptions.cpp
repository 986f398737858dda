/*
 * Turns the argument list into an AppOptions value, or into nothing plus a message saying what was
 * wrong. One pass over the arguments handles switches first, then flags that take a value, each
 * checked by a small parser. Rules that involve two flags wait until the pass is over, so the
 * flags may come in any order. Self-play and help leave early and skip those rules. The usage text
 * is kept by hand alongside the parser.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/HttpClient.h"
#include "engine/ParseNumber.h"

namespace app {

namespace {

using engine::ParseNumber;
using engine::ParseNumberIn;
using engine::ParseSeed;
using engine::SEED_RANGE_TEXT;

// The window the game opens when --window is not given.
constexpr int DEFAULT_WINDOW_WIDTH = 540;
constexpr int DEFAULT_WINDOW_HEIGHT = 960;
// The --window error message spells these limits out as text, so a change here has to be made
// there too.
constexpr int MIN_WINDOW_SIDE = 100;
constexpr int MAX_WINDOW_SIDE = 8192;

// Returns one part more than there are separators, empty parts included: "1,,2" gives three and an
// empty text gives one. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The extra round at text.size() pushes the last part; testing for the end first keeps text[i]
    // from being read there.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// "540x960": both sides from 100 to 8192 pixels.
bool ParseWindowSize(std::string_view text, AppOptions& options) {
    const auto parts = Split(text, 'x');
    // Exactly one 'x' is accepted, so "540" and "540x960x2" both fail.
    if (parts.size() != 2) return false;
    const auto width = ParseNumberIn<int>(parts[0], MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
    const auto height = ParseNumberIn<int>(parts[1], MIN_WINDOW_SIDE, MAX_WINDOW_SIDE);
    // Nothing is stored until both sides are good, so the two options are set together or not at
    // all.
    if (!width || !height) return false;
    options.windowWidth = width;
    options.windowHeight = height;
    return true;
}

// "x,y,w,h": four finite numbers, the size positive.
bool ParseSafeArea(std::string_view text, AppOptions& options) {
    const auto parts = Split(text, ',');
    // The four reads below index `parts` directly and rely on this count.
    if (parts.size() != 4) return false;
    float values[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = ParseNumber<float>(parts[i]);
        if (!value) return false;
        values[i] = *value;
    }
    // An area may start at 0, but one with no width or height is refused.
    if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0) return false;
    options.safeArea = engine::Rect{values[0], values[1], values[2], values[3]};
    return true;
}

// "2026-12-19T09:30:00" (local, or with Z or +hh:mm), or "2026-12-19" for its midnight.
std::optional<engine::DateTime> ParseNow(const std::string& text) {
    // Ten characters is the length of a bare date such as "2026-12-19"; it gets a midnight time,
    // and other lengths go to the parser as they are.
    if (text.size() == 10) return engine::DateTime::ParseIso8601(text + "T00:00:00");
    return engine::DateTime::ParseIso8601(text);
}

// The size the window will really have, chosen or default, so a safe area can be checked even
// without --window.
int WindowWidth(const AppOptions& options) {
    return options.windowWidth.value_or(DEFAULT_WINDOW_WIDTH);
}

int WindowHeight(const AppOptions& options) {
    return options.windowHeight.value_or(DEFAULT_WINDOW_HEIGHT);
}

// Dereferences safeArea, so the caller must know that it is set. Touching the edge is allowed:
// 0,60,540,840 in a 540x960 window reaches 540 and 900 and fits.
bool SafeAreaFits(const AppOptions& options) {
    const engine::Rect& area = *options.safeArea;
    return area.x + area.width <= static_cast<float>(WindowWidth(options)) &&
           area.y + area.height <= static_cast<float>(WindowHeight(options));
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    AppOptions options;
    // Self-play has flags of its own (--size, --seed, ...): it takes the whole command line.
    if (std::find(args.begin(), args.end(), "--selfplay") != args.end()) {
        options.command = AppCommand::SelfPlay;
        // The list is handed over whole, --selfplay itself and anything before it included.
        options.selfPlayArgs = args;
        return options;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options.command = AppCommand::Help;
            // Arguments after the help flag are not looked at, though an error before it has
            // already ended the parse.
            return options;
        }
        if (flag == "--bench") {
            // The command is a single value, so when --bench and --list-widgets are both given the
            // later one stands.
            options.command = AppCommand::Bench;
            continue;
        }
        if (flag == "--list-widgets") {
            options.command = AppCommand::ListWidgets;
            continue;
        }
        if (flag == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (flag == "--remote-model") {
            options.remoteModel = true;
            continue;
        }
        // Membership is tested before the value is taken, so the unknown-flag and missing-value
        // errors are handled once for all of these. A new flag with a value needs an entry here
        // and a branch below; with the entry alone its value would be accepted and dropped.
        static const char* const valued[] = {
            "--data-dir", "--window",     "--font",      "--safe-area",      "--seed",
            "--script",   "--screenshot", "--positions", "--model-endpoint", "--now"};
        if (std::find(std::begin(valued), std::end(valued), flag) == std::end(valued)) {
            error = "unknown argument: " + flag;
            return std::nullopt;
        }
        // Refusing an empty value lets an empty string in AppOptions mean that the flag was not
        // given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Advancing `i` here keeps the loop from reading the value as the next flag.
        const std::string& value = args[++i];
        if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--window") {
            if (!ParseWindowSize(value, options)) {
                error = "--window takes WIDTHxHEIGHT in pixels (100 to 8192 each), e.g. 540x960";
                return std::nullopt;
            }
        } else if (flag == "--font") {
            options.fontPath = value;
        } else if (flag == "--safe-area") {
            if (!ParseSafeArea(value, options)) {
                error = "--safe-area takes x,y,width,height in pixels, e.g. 0,60,540,840";
                return std::nullopt;
            }
        } else if (flag == "--seed") {
            options.seed = ParseSeed(value);
            if (!options.seed) {
                error = std::string("--seed ") + SEED_RANGE_TEXT;
                return std::nullopt;
            }
        } else if (flag == "--script") {
            options.scriptFile = value;
        } else if (flag == "--screenshot") {
            options.screenshotFile = value;
        } else if (flag == "--positions") {
            options.positionsFile = value;
        } else if (flag == "--model-endpoint") {
            // CheckRequest answers with an empty text when it has no objection to the address.
            if (!engine::HttpClient::CheckRequest(value, {}).empty()) {
                error =
                    "--model-endpoint takes an http:// or https:// URL without spaces, e.g. "
                    "http://127.0.0.1:8765/predict";
                return std::nullopt;
            }
            options.modelEndpoint = value;
            // Naming an endpoint switches the remote opponent on, so --remote-model is not needed
            // as well.
            options.remoteModel = true;
        } else if (flag == "--now") {
            options.now = ParseNow(value);
            if (!options.now) {
                error = "--now takes a local date and time, e.g. 2026-12-19T09:30:00 or 2026-12-19";
                return std::nullopt;
            }
        }
    }
    // LoadScript looks at the script first and would never take the requested picture if both got
    // through.
    if (!options.scriptFile.empty() && !options.screenshotFile.empty()) {
        error = "--script and --screenshot do not go together (a script takes its own screenshots)";
        return std::nullopt;
    }
    // Tested after the loop so that --positions may stand before --bench.
    if (!options.positionsFile.empty() && options.command != AppCommand::Bench) {
        error = "--positions goes with --bench";
        return std::nullopt;
    }
    // The window size is final only now: "--safe-area 0,60,540,840 --window 400x800" is refused
    // because 540 exceeds 400.
    if (options.safeArea && !SafeAreaFits(options)) {
        error = "--safe-area must lie inside the " + std::to_string(WindowWidth(options)) + "x" +
                std::to_string(WindowHeight(options)) + " window";
        return std::nullopt;
    }
    return options;
}

std::string UsageText() {
    std::ostringstream text;
    // Flags and defaults are written out by hand, so a change to the parser or to the default
    // window size has to be repeated in this text.
    text << "fangzhen - the board game, in a phone-shaped window\n"
            "\n"
            "usage: fangzhen [options]               play in a window\n"
            "       fangzhen --selfplay N [...]      play N matches headless (no display needed)\n"
            "       fangzhen --bench [--positions FILE]\n"
            "                                        time the hard opponent's search\n"
            "       fangzhen --list-widgets          the names scripts can tap (no display)\n"
            "\n"
            "options:\n"
            "  --help, -h            this text\n"
            "  --data-dir DIR        keep settings and progress in DIR (default:\n"
            "                        $XDG_DATA_HOME/fangzhen or ~/.local/share/fangzhen)\n"
            "  --window WxH          window size in pixels, e.g. 540x960 (the default)\n"
            "  --font PATH           a TrueType/OpenType font with Chinese glyphs (default: the\n"
            "                        WenQuanYi Micro Hei font that fontconfig finds)\n"
            "  --safe-area x,y,w,h   simulate a phone's safe area, in pixels from the lower-left\n"
            "                        corner of the window\n"
            "  --seed S              seed the game's randomness (reproducible matches)\n"
            "  --script FILE         run a script of taps, waits and checks between frames\n"
            "                        (see tests/window/*.script); exits 1 when a step fails\n"
            "  --screenshot FILE     write a PNG of the first frames and exit\n"
            "  --verbose             print debug log lines too (normally warnings and errors)\n"
            "  --remote-model        the computer places stones as a model service suggests\n"
            "                        (POST /predict; the easy opponent when it has no answer)\n"
            "  --model-endpoint URL  the model service (default http://127.0.0.1:8765/predict);\n"
            "                        implies --remote-model\n"
            "  --now DATE[THH:MM:SS] start the clock at this local date and time (sign-in days,\n"
            "                        daily counters), e.g. 2026-12-19T09:30:00\n"
            "\n"
            "self-play: fangzhen --selfplay N [--size 6|8] [--mode ai|local] [--black easy|hard]\n"
            "           [--difficulty easy|hard] [--frames due|every] [--seed S]\n"
            "bench:     --positions FILE   benchmark positions (default: "
            "bench/positions/mid8x8.txt)\n"
            "\n"
            "exit status: 0 success, 1 failure (no display, no font, a failed script step),\n"
            "             2 bad arguments or a malformed script\n";
    return text.str();
}

}  // namespace app
