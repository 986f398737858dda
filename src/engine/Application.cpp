/*
 * Keeps the quit flag, platform name and data path in one process-wide state behind static
 * methods; Reset puts the defaults back.
 */
#include "engine/Application.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct ApplicationState {
    bool quitRequested = false;
    std::string platform = "Headless";
    std::string dataPath;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

void Application::Quit() {
    // Only the first request is logged; further ones change nothing.
    if (!State().quitRequested) Log::Debug("[Application] quit requested");
    State().quitRequested = true;
}

bool Application::IsQuitRequested() { return State().quitRequested; }
const std::string& Application::Platform() { return State().platform; }
void Application::SetPlatform(std::string name) { State().platform = std::move(name); }
std::string Application::PersistentDataPath() {
    // An empty path counts as not set, so Files is then asked on each call.
    if (!State().dataPath.empty()) return State().dataPath;
    return Files::DataDirectory().string();
}
void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }
void Application::Reset() { State() = ApplicationState{}; }

}  // namespace engine
