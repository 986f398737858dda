#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

// The engine writes a debug line on every turn switch; keep test output readable. Tests that
// assert log lines capture them with engine::LogCapture, which replaces this sink.
class QuietDebugLog : public ::testing::Environment {
public:
    void SetUp() override {
        Forward() = engine::Log::SetSink([](engine::LogLevel level, const std::string& text) {
            if (level != engine::LogLevel::Debug) Forward()(level, text);
        });
    }
    void TearDown() override { engine::Log::SetSink(Forward()); }

private:
    static engine::Log::Sink& Forward() {
        static engine::Log::Sink sink;
        return sink;
    }
};

[[maybe_unused]] ::testing::Environment* const quietDebugLog =
    ::testing::AddGlobalTestEnvironment(new QuietDebugLog);

}  // namespace
