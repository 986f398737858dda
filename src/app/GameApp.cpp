#include "app/GameApp.h"

#include <malloc.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ai/ModelAIStrategy.h"
#include "app/ResourceCatalog.h"
#include "app/scene/GameScene.h"
#include "app/scene/SceneAssets.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "engine/Calendar.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SqlitePrefsBackend.h"
#include "engine/World.h"
#include "match/GameManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "ui/AudioManager.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Frames drawn before --screenshot takes its picture.
constexpr int SCREENSHOT_FRAMES = 3;

std::string Milliseconds(Clock::time_point since) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    return std::to_string(static_cast<int>(ms)) + " ms";
}

// The SQLite preference store in the data folder. A folder the player named must be usable;
// when the default one is not, the game still runs, keeping its settings in memory only.
bool OpenPreferences(const AppOptions& options, std::ostream& err) {
    if (!options.dataDir.empty()) engine::Files::SetDataDirectory(options.dataDir);
    std::unique_ptr<engine::SqlitePrefsBackend> store =
        engine::SqlitePrefsBackend::OpenInDataDirectory();
    if (!store) {
        if (!options.dataDir.empty()) {
            err << "fangzhen cannot keep its data in " << options.dataDir
                << " (the folder cannot be created or the store there cannot be opened); "
                   "choose another folder with --data-dir DIR\n";
            return false;
        }
        engine::Log::Warning("[GameApp] no preference store in " +
                             engine::Files::DataDirectoryLocation().string() +
                             "; settings and progress are not kept this time");
        return true;
    }
    engine::Prefs::SetBackend(std::move(store));
    return true;
}

// The script to run: the one given, a single screenshot, or none.
std::optional<Script> LoadScript(const AppOptions& options, std::string& error) {
    if (!options.scriptFile.empty()) return ScriptParser::Load(options.scriptFile, error);
    if (options.screenshotFile.empty()) return Script{};
    Script script;
    script.file = "--screenshot";
    ScriptStep wait;
    wait.command = ScriptCommand::WaitFrames;
    wait.count = SCREENSHOT_FRAMES;
    wait.source = "wait-frames " + std::to_string(SCREENSHOT_FRAMES);
    ScriptStep shot;
    shot.command = ScriptCommand::Screenshot;
    shot.name = options.screenshotFile;
    shot.source = "screenshot " + options.screenshotFile;
    ScriptStep quit;
    quit.command = ScriptCommand::Quit;
    quit.source = "quit";
    script.steps = {wait, shot, quit};
    return script;
}

platform::PlatformConfig PlatformConfigOf(const AppOptions& options, Clock::time_point start) {
    platform::PlatformConfig config;
    if (options.windowWidth && options.windowHeight) {
        config.window.width = *options.windowWidth;
        config.window.height = *options.windowHeight;
        config.window.sizeChosen = true;
    }
    config.fontPath = options.fontPath;
    config.safeArea = options.safeArea;
    config.startTime = start;
    return config;
}

// Called before each frame: once the first frame is on screen the deferred assets are made on a
// worker thread, and handed into the running scene as soon as they are ready.
void CompleteAssets(game::scene::SceneAssets& assets, const game::scene::GameScene& scene,
                    int framesShown) {
    if (!assets.CompletionPending()) return;
    if (framesShown == 2) assets.StartCompletion();
    std::unique_ptr<engine::AudioClip> music = assets.TakeCompletion();
    if (!music) return;
    // The worker's scratch memory (the shared wood, the music's mixing buffers) is free now; hand
    // it back to the system rather than keep it in the worker's heap.
    malloc_trim(0);
    const engine::AudioClip* clip = ResourceCatalog::RegisterClip(std::move(music));
    if (scene.audio) scene.audio->SetBackgroundMusic(clip);
    engine::Log::Debug([&] {
        return "[GameApp] boards and music ready " + std::to_string(framesShown) +
               " frames after start";
    });
}

// Matches against the computer get the remote-model opponent, asking the endpoint for maps.
void UseRemoteModel(const AppOptions& options, game::GameManager& game) {
    const std::string endpoint = options.modelEndpoint;
    game.strategyFactory = [endpoint](game::AIDifficulty) -> std::unique_ptr<game::IAIStrategy> {
        auto strategy = std::make_unique<game::ModelAIStrategy>();
        strategy->enableRemoteInference = true;
        if (!endpoint.empty()) strategy->SetInferenceEndpoint(endpoint);
        return strategy;
    };
}

}  // namespace

int GameApp::Run(const AppOptions& options, Clock::time_point startTime, std::ostream& out,
                 std::ostream& err) {
    std::string error;
    std::optional<Script> script = LoadScript(options, error);
    if (!script) {
        err << "fangzhen: " << error << "\n";
        return 2;
    }
    // Before any window: a path that must not be replaced fails the run at once.
    if (!options.screenshotFile.empty()) {
        if (const auto refusal = engine::Files::WhyNotReplaceable(options.screenshotFile)) {
            err << "fangzhen: --screenshot: " << *refusal << "\n";
            return 1;
        }
    }
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Debug
                                                 : engine::LogLevel::Warning);
    if (!OpenPreferences(options, err)) return 1;
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.now) engine::Calendar::StartFrom(*options.now);

    // The window first, so that a missing display or font is reported before any work.
    std::unique_ptr<platform::SdlPlatform> platform =
        platform::SdlPlatform::Create(PlatformConfigOf(options, startTime), error);
    if (!platform) {
        err << error << "\n";
        return 1;
    }
    engine::Log::Debug(
        [&] { return "[GameApp] window open " + Milliseconds(startTime) + " after start"; });

    // Pictures paint on a few threads while the sounds are synthesized on another; the boards and
    // the music, which the start-up page does not need, are made once it is on screen.
    const Clock::time_point artStart = Clock::now();
    game::scene::SceneAssets assets(game::scene::SceneAssets::Completion::Later);
    engine::Log::Debug([&] {
        return "[GameApp] art and sound generated in " + Milliseconds(artStart) + " (" +
               std::to_string(assets.Art().PixelBytes() >> 20) + " MB of pictures, " +
               std::to_string(assets.Audio().SampleBytes() >> 20) + " MB of sound)";
    });
    if (const engine::Sprite* logo = assets.Art().Find(game::art::names::kLogo))
        platform->Window().SetIcon(*logo);

    int status = 0;
    {
        engine::World world;
        game::scene::SceneOptions sceneOptions;
        sceneOptions.assets = &assets;
        const game::scene::GameScene scene = game::scene::BuildGameScene(world, sceneOptions);
        ResourceCatalog::Register(assets);
        if (options.remoteModel && scene.game) UseRemoteModel(options, *scene.game);
        engine::Log::Debug(
            [&] { return "[GameApp] scene built " + Milliseconds(startTime) + " after start"; });

        std::unique_ptr<ScriptRunner> runner;
        if (!script->steps.empty()) {
            runner = std::make_unique<ScriptRunner>(std::move(*script), *platform, world, scene,
                                                    out, err);
        }
        int framesShown = 0;
        platform->Run(world, [&] {
            CompleteAssets(assets, scene, ++framesShown);
            if (runner) runner->BeforeStep();
        });
        if (runner && runner->Failed()) status = 1;
        if (runner && !runner->Finished()) {
            err << runner->File() << ":" << runner->CurrentLine()
                << ": the game ended before the script did (window closed or quit)\n";
            status = 1;
        }
        engine::Prefs::Save();
    }
    // The scene is gone; the pictures and clips it showed can go too.
    engine::Resources::Clear();
    return status;
}

}  // namespace app
