/*
 * Filters log messages by level and passes the rest to one replaceable sink, which writes to
 * stderr by default. LogCapture swaps in a sink of its own that stores lines for later queries,
 * and puts the previous one back when destroyed.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

// The prefixes are indexed by the level's numeric value, so their order must match LogLevel.
void DefaultSink(LogLevel level, const std::string& message) {
    static const char* const kPrefix[] = {"[debug] ", "[warning] ", "[error] "};
    std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(level)], message.c_str());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

LogLevel& MinimumLevelSetting() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // Checked before the text is copied into a string, so a filtered message costs no allocation
    // and never reaches a LogCapture either.
    if (!Enabled(level)) return;
    CurrentSink()(level, std::string(message));
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty function selects the default sink, so Write always has something to call.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevelSetting() = level; }

LogLevel Log::MinimumLevel() { return MinimumLevelSetting(); }

bool Log::Enabled(LogLevel level) {
    return static_cast<int>(level) >= static_cast<int>(MinimumLevelSetting());
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while installed, and
    // nested captures must end in reverse order to restore the right sink.
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const auto& line : lines_)
        count += line.level == level ? 1 : 0;
    return count;
}

}  // namespace engine
