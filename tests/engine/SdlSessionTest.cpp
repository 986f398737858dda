/*
 * Checks that starting an SDL session with no display gives a null session and an error text
 * naming ways forward, with an RAII guard putting the environment back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/SdlSession.h"

namespace {

// Sets or clears an environment variable for the test's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, because a later setenv or unsetenv may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not copied: the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

}  // namespace

TEST(SdlSessionTest, WithoutADisplaySaysHowToGetOneAndThatSelfPlayNeedsNone) {
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    EXPECT_EQ(platform::SdlSession::Start(error), nullptr);
    for (const char* hint : {"DISPLAY", "xvfb-run", "--selfplay"})
        EXPECT_NE(error.find(hint), std::string::npos) << hint << " in: " << error;
}
