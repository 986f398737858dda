#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

// The platform log. The default sink writes to stderr; tests replace it to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Debug(std::string_view message);
    // Builds the line only when debug lines are kept: for lines that cost something to format.
    template <typename MakeLine>
    requires std::invocable<MakeLine&>
    static void Debug(MakeLine&& makeLine) {
        if (Enabled(LogLevel::Debug)) Debug(std::string_view(makeLine()));
    }
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns the previous sink. An empty sink restores the default one.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped before they reach the sink (default: Debug).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    static bool Enabled(LogLevel level);
};

// Captures every log line while it exists; restores the previous sink on destruction.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // True when some line of the level (any level when omitted) contains the fragment.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

// General project logger: Info is discarded, Warning and Error reach the platform log.
class ProjectLogger {
public:
    static void Info(std::string_view) {}
    static void Warning(std::string_view message) { Log::Warning(message); }
    static void Error(std::string_view message) { Log::Error(message); }
};

// Store logger: same behaviour, kept separate so store lines can be told apart by their caller.
class StoreLogger {
public:
    static void Info(std::string_view) {}
    static void Warning(std::string_view message) { Log::Warning(message); }
    static void Error(std::string_view message) { Log::Error(message); }
};

}  // namespace engine
