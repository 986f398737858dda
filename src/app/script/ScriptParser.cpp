/*
 * Turns the text of a script into a list of checked steps. Load reads a regular file whole and
 * hands it to Parse, which takes it line by line: it cuts the comment, splits the rest with Words,
 * finds the command in the table, checks the number of arguments and lets Convert check and store
 * their values in the step. The first problem ends the parse with a message, so a caller gets
 * either the whole script or none of it. The name lookups hold no state and can be called on their
 * own.
 */
#include "app/script/ScriptParser.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/script/Printable.h"
#include "engine/ParseNumber.h"

namespace app {

namespace {

using engine::ParseNumber;

// Seconds a wait-until command allows when its line gives no timeout.
constexpr double DEFAULT_WAIT_TIMEOUT = 30;
// Seconds play-human allows unless timeout= replaces it.
constexpr double DEFAULT_MATCH_TIMEOUT = 900;

// The counts leave out the command word. Parse checks them before calling Convert, which indexes
// args without looking at their size, so lowering a minimum here means adding a check there.
struct CommandSpec {
    ScriptCommand command;
    std::size_t minArgs;
    std::size_t maxArgs;
};

// play-human takes up to 4 arguments: the kind of bot and its three options. expect-text takes 1
// because only the name is split off as an argument; the text reaches Convert separately.
const std::map<std::string, CommandSpec, std::less<>>& Commands() {
    static const std::map<std::string, CommandSpec, std::less<>> commands = {
        {"wait", {ScriptCommand::Wait, 1, 1}},
        {"wait-frames", {ScriptCommand::WaitFrames, 1, 1}},
        {"wait-until-state", {ScriptCommand::WaitUntilState, 1, 2}},
        {"wait-until-shown", {ScriptCommand::WaitUntilShown, 1, 2}},
        {"tap", {ScriptCommand::Tap, 1, 1}},
        {"tap-cell", {ScriptCommand::TapCell, 2, 2}},
        {"tap-movable", {ScriptCommand::TapMovable, 0, 0}},
        {"double-tap", {ScriptCommand::DoubleTap, 1, 1}},
        {"key", {ScriptCommand::Key, 1, 1}},
        {"type", {ScriptCommand::Type, 1, 1}},
        {"drop", {ScriptCommand::Drop, 1, 1}},
        {"print-text", {ScriptCommand::PrintText, 1, 1}},
        {"screenshot", {ScriptCommand::Screenshot, 1, 1}},
        {"print-state", {ScriptCommand::PrintState, 0, 0}},
        {"print-rect", {ScriptCommand::PrintRect, 1, 1}},
        {"play-human", {ScriptCommand::PlayHuman, 1, 4}},
        {"expect-text", {ScriptCommand::ExpectText, 1, 1}},
        {"expect-shown", {ScriptCommand::ExpectShown, 1, 1}},
        {"expect-hidden", {ScriptCommand::ExpectHidden, 1, 1}},
        {"expect-state", {ScriptCommand::ExpectState, 1, 1}},
        {"frame-times", {ScriptCommand::FrameTimes, 0, 1}},
        {"memory", {ScriptCommand::Memory, 0, 0}},
        {"startup", {ScriptCommand::Startup, 0, 0}},
        {"sign-in", {ScriptCommand::SignIn, 1, 1}},
        {"quit", {ScriptCommand::Quit, 0, 0}},
    };
    return commands;
}

// The end offset lets Parse hand on the raw remainder of a line, which the split words alone could
// not restore once spaces and quotes are gone.
struct Word {
    std::string text;
    std::size_t end = 0;  // offset just past the word in the line
};

// Words separated by spaces, at most `limit`; "double quotes" keep spaces inside one word.
std::optional<std::vector<Word>> Words(std::string_view text, std::size_t limit) {
    std::vector<Word> words;
    std::size_t i = 0;
    // Stopping at the limit leaves the remainder unread, so with a limit of 2 an unpaired quote in
    // the text of expect-text is no error.
    while (i < text.size() && words.size() < limit) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        Word word;
        if (text[i] == '"') {
            // There is no escape for a quote inside quotes. "" gives an empty word, which is why
            // some commands test for one, and a quote in the middle of an unquoted word is kept as
            // an ordinary character.
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            word.text = std::string(text.substr(i + 1, close - i - 1));
            // The next word may start right here without a space: "a b"c gives the two words a b
            // and c.
            i = close + 1;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
                word.text += text[i++];
        }
        word.end = i;
        words.push_back(std::move(word));
    }
    return words;
}

// The result is a view into the same text and lives no longer than it. The casts are needed
// because isspace is undefined for negative char values, which the bytes of UTF-8 text can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Seconds: finite and not negative.
std::optional<double> ParseSeconds(std::string_view text) {
    const auto value = ParseNumber<double>(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

// Fills the step from its arguments; the error message otherwise.
std::optional<std::string> Convert(ScriptStep& step, const std::vector<std::string>& args,
                                   std::string_view rest) {
    // A case that returns is complete. A case that breaks goes on to the timeout code after the
    // switch, so a new command without a timeout should return.
    switch (step.command) {
        case ScriptCommand::Wait: {
            const auto seconds = ParseSeconds(args[0]);
            if (!seconds) return "wait takes seconds, e.g. wait 2.5";
            step.seconds = *seconds;
            return std::nullopt;
        }
        case ScriptCommand::WaitFrames: {
            const auto frames = ParseNumber<int>(args[0]);
            if (!frames || *frames < 1) return "wait-frames takes a number of frames (1 or more)";
            step.count = *frames;
            return std::nullopt;
        }
        case ScriptCommand::WaitUntilState:
        case ScriptCommand::ExpectState: {
            const auto state = ScriptParser::StateFromName(args[0]);
            if (!state) return "unknown game state '" + args[0] + "' (e.g. PlacingPieces)";
            step.state = *state;
            break;
        }
        case ScriptCommand::WaitUntilShown:
        case ScriptCommand::Tap:
        case ScriptCommand::DoubleTap:
        case ScriptCommand::ExpectShown:
        case ScriptCommand::ExpectHidden:
        case ScriptCommand::Screenshot:
        case ScriptCommand::PrintRect:
        case ScriptCommand::PrintText:
            step.name = args[0];
            break;
        case ScriptCommand::Drop:
            if (args[0].empty()) return "drop takes a file";
            step.name = args[0];
            return std::nullopt;
        case ScriptCommand::Type:
            if (args[0].empty()) return "type takes a text, e.g. type \"棋手2\"";
            step.text = args[0];
            return std::nullopt;
        case ScriptCommand::TapCell: {
            const auto row = ParseNumber<int>(args[0]);
            const auto col = ParseNumber<int>(args[1]);
            // Only the lower bound can be checked here; the upper one depends on the board in play
            // and is left to the runner.
            if (!row || !col || *row < 0 || *col < 0) return "tap-cell takes ROW COL, from 0";
            step.row = *row;
            step.col = *col;
            return std::nullopt;
        }
        case ScriptCommand::Key: {
            const auto key = ScriptParser::KeyFromName(args[0]);
            if (!key) return "unknown key '" + args[0] + "' (e.g. escape, return, space, a, 1)";
            step.key = *key;
            return std::nullopt;
        }
        case ScriptCommand::PlayHuman: {
            const auto kind = game::MatchBot::KindFromName(args[0]);
            if (!kind) return "play-human takes easy or hard";
            step.bot = *kind;
            // Set before the options are read, so that timeout= can replace it.
            step.timeout = DEFAULT_MATCH_TIMEOUT;
            // Options may come in any order, and a repeated one overwrites the earlier value.
            for (std::size_t i = 1; i < args.size(); ++i) {
                const std::size_t equals = args[i].find('=');
                // until=PlacingPieces splits at offset 5 into until and PlacingPieces. Without an
                // equals sign substr takes the whole word as the key and the value stays empty.
                const std::string key = args[i].substr(0, equals);
                const std::string value =
                    equals == std::string::npos ? std::string() : args[i].substr(equals + 1);
                if (key == "until") {
                    step.untilState = ScriptParser::StateFromName(value);
                    if (!step.untilState) return "unknown game state '" + value + "'";
                } else if (key == "stones") {
                    const auto stones = ParseNumber<int>(value);
                    if (!stones || *stones < 1) return "stones= takes a number (1 or more)";
                    step.count = *stones;
                } else if (key == "timeout") {
                    const auto seconds = ParseSeconds(value);
                    if (!seconds) return "timeout= takes seconds";
                    step.timeout = *seconds;
                } else {
                    return "play-human options are until=STATE, stones=N and timeout=SECONDS";
                }
            }
            return std::nullopt;
        }
        // Quotes and '#' belong to the expected text: expect-text Title "A" # 1 compares with "A"
        // # 1, quotes included. Only the spaces around it are trimmed, and nothing after the name
        // means an empty text is expected.
        case ScriptCommand::ExpectText:
            step.name = args[0];
            // The text is the rest of the line after the name, as written.
            step.text = std::string(Trim(rest));
            return std::nullopt;
        case ScriptCommand::SignIn:
            // The runner tests for the first two names and takes anything else as break-streak, so
            // a name added here needs its own branch there.
            if (args[0] != "reset" && args[0] != "signed-yesterday" && args[0] != "break-streak")
                return "sign-in takes reset, signed-yesterday or break-streak";
            step.name = args[0];
            return std::nullopt;
        case ScriptCommand::FrameTimes:
            // The table allows one argument at most, so its mere presence means reset once this
            // check has passed.
            if (!args.empty() && args[0] != "reset") return "frame-times takes nothing or 'reset'";
            step.reset = !args.empty();
            return std::nullopt;
        case ScriptCommand::TapMovable:
        case ScriptCommand::PrintState:
        case ScriptCommand::Memory:
        case ScriptCommand::Startup:
        case ScriptCommand::Quit:
            return std::nullopt;
    }
    // The commands with an optional timeout after their first argument.
    step.timeout = DEFAULT_WAIT_TIMEOUT;
    // Only the two wait-until commands can have a second argument. The others that get here, such
    // as tap, just carry the default, which the runner does not read for them.
    if (args.size() > 1) {
        const auto timeout = ParseSeconds(args[1]);
        if (!timeout) return "the timeout is in seconds, e.g. 10";
        step.timeout = *timeout;
    }
    return std::nullopt;
}

}  // namespace

// Tries each value from 0 up to GameOver against its printed name. This relies on the states being
// numbered without gaps and on GameOver being the last: a state added after it would not be found.
// Case matters.
std::optional<game::GameState> ScriptParser::StateFromName(std::string_view name) {
    for (int value = 0; value <= static_cast<int>(game::GameState::GameOver); ++value) {
        const auto state = static_cast<game::GameState>(value);
        if (name == game::ToString(state)) return state;
    }
    return std::nullopt;
}

// Case is ignored. Single letters and digits are tried first, then the named keys, then f1 to f12.
std::optional<engine::KeyCode> ScriptParser::KeyFromName(std::string_view name) {
    using engine::KeyCode;
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Relies on the key codes of letters and digits being their lower-case character codes, so
    // both A and a give the key with code 97.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0])))
        return static_cast<KeyCode>(lower[0]);
    static const std::map<std::string, KeyCode, std::less<>> keys = {
        {"escape", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"space", KeyCode::Space},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"delete", KeyCode::Delete},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"home", KeyCode::Home},
        {"end", KeyCode::End},
        {"pageup", KeyCode::PageUp},
        {"pagedown", KeyCode::PageDown},
        {"back", KeyCode::Back},
    };
    if (const auto found = keys.find(lower); found != keys.end()) return found->second;
    // A lone f was already taken as a letter. f5 gives F1 + 5 - 1, four codes after F1, so the
    // codes of F1 to F12 must follow one another; f13 is unknown.
    if (lower.size() >= 2 && lower[0] == 'f') {
        const auto number = ParseNumber<int>(std::string_view(lower).substr(1));
        if (number && *number >= 1 && *number <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + *number - 1);
    }
    return std::nullopt;
}

std::optional<Script> ScriptParser::Parse(std::string_view text, const std::string& file,
                                          std::string& error) {
    Script script;
    script.file = file;
    // A byte order mark some editors put first is not part of the first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    // A start equal to the size is still a line, an empty one, as after a final line break; it is
    // skipped as blank.
    for (std::size_t start = 0; start <= text.size();) {
        // Lines end in LF, CR LF or a lone CR.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Moved on before the blank-line test, so that its continue cannot repeat the same line.
        // After the last line start is size + 1, which ends the loop.
        start = end + 1;
        // In "a\r\nb" the line ends at 1 and the next starts at 3 rather than 2; otherwise each CR
        // LF would count as two lines and the reported numbers would be wrong.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
        ++lineNumber;

        std::string_view code = Trim(line);
        if (code.empty() || code.front() == '#') continue;
        // Returns nullopt so that a check can report and leave Parse in one statement. The message
        // is escaped because it may quote words from the script.
        const auto fail = [&](const std::string& problem) {
            error =
                Printable(file) + ":" + std::to_string(lineNumber) + ": " + Printable(problem, 300);
            return std::nullopt;
        };
        // A comment runs to the end of the line, except in the text expect-text compares.
        const bool comparesText = code.substr(0, code.find(' ')) == "expect-text";
        if (!comparesText) code = Trim(code.substr(0, code.find('#')));

        // expect-text takes its text as written after the name.
        const auto words = Words(code, comparesText ? 2 : SIZE_MAX);
        if (!words) return fail("a quote is not closed");
        // There is at least one word: blank lines and lines starting with '#' were skipped, so the
        // code still holds something after the comment is cut.
        const std::string& name = words->front().text;
        std::vector<std::string> args;
        for (std::size_t i = 1; i < words->size(); ++i)
            args.push_back((*words)[i].text);
        const auto spec = Commands().find(name);
        if (spec == Commands().end()) return fail("unknown command '" + name + "'");
        if (args.size() < spec->second.minArgs || args.size() > spec->second.maxArgs)
            return fail("wrong number of arguments for '" + name + "'");
        ScriptStep step;
        step.command = spec->second.command;
        step.line = lineNumber;
        // Kept without its comment and outer spaces.
        step.source = std::string(code);
        // For expect-text Title Hello the name ends at 17, so the rest is " Hello" with its
        // leading space. Convert uses it for expect-text alone.
        const std::string_view rest = words->size() > 1 ? code.substr((*words)[1].end) : "";
        if (const auto problem = Convert(step, args, rest)) return fail(*problem);
        script.steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    // A script without commands is valid and has no steps.
    return script;
}

std::optional<Script> ScriptParser::Load(const std::string& file, std::string& error) {
    // A directory or a FIFO opens as a stream too: only a regular file is a script.
    std::error_code status;
    // The error_code overloads report a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, status)) {
        error =
            "the script " + Printable(file) +
            (std::filesystem::exists(file, status) ? " is not a regular file" : " does not exist");
        return std::nullopt;
    }
    // Binary mode leaves the line ends as they are for Parse to handle.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it passes the check below and parses
    // to a script without steps.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the script " + Printable(file);
        return std::nullopt;
    }
    return Parse(text.str(), file, error);
}

}  // namespace app
