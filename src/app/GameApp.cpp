#include "app/GameApp.h"

#include <malloc.h>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "ads/AdServiceManager.h"
#include "ai/ModelAIStrategy.h"
#include "app/ResourceCatalog.h"
#include "app/scene/GameScene.h"
#include "app/scene/SceneAssets.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "economy/StoreService.h"
#include "engine/Calendar.h"
#include "engine/DataFolderLock.h"
#include "engine/Files.h"
#include "engine/Gallery.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SpriteSupply.h"
#include "engine/SqlitePrefsBackend.h"
#include "engine/World.h"
#include "match/GameManager.h"
#include "platform/DesktopGallery.h"
#include "platform/sdl/SdlPlatform.h"
#include "ui/AudioManager.h"
#include "ui/NoticeBanner.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Frames drawn before --screenshot takes its picture.
constexpr int SCREENSHOT_FRAMES = 3;

std::string Milliseconds(Clock::time_point since) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    return std::to_string(static_cast<int>(ms)) + " ms";
}

// What the player is told on screen when settings cannot be kept.
std::string StoreNotice(engine::SqlitePrefsBackend::Refusal refusal) {
    using Refusal = engine::SqlitePrefsBackend::Refusal;
    const char* why = "存档无法打开";
    switch (refusal) {
        case Refusal::ReadOnlyFile:
            why = "存档文件是只读的";
            break;
        case Refusal::ReadOnlyFolder:
            why = "存档文件夹无法写入";
            break;
        case Refusal::DiskFull:
            why = "磁盘已满";
            break;
        case Refusal::None:
        case Refusal::Unavailable:
            break;
    }
    return std::string("设置无法保存：") + why;
}

constexpr const char* STORE_NOTICE_DETAIL = "本次的更改只保存在内存中，退出游戏后不会保留";

struct Preferences {
    bool usable = false;  // false: the run stops (status 1)
    std::unique_ptr<engine::DataFolderLock> lock;
    std::string notice;  // for the player, when settings are kept in memory only
};

// The data folder, owned by this process alone, and its SQLite preference store. A folder the
// player named must be usable; when the default one is not, the game still runs, keeping its
// settings in memory only, and says so.
Preferences OpenPreferences(const AppOptions& options, std::ostream& err) {
    using Refusal = engine::SqlitePrefsBackend::Refusal;
    Preferences prefs;
    if (!options.dataDir.empty()) engine::Files::SetDataDirectory(options.dataDir);
    const std::filesystem::path folder = engine::Files::DataDirectory();
    if (folder.empty()) {
        if (!options.dataDir.empty()) {
            err << "fangzhen cannot keep its data in " << options.dataDir
                << " (the folder cannot be created); choose another folder with --data-dir DIR\n";
            return prefs;
        }
        engine::Log::Warning("[GameApp] no preference store in " +
                             engine::Files::DataDirectoryLocation().string() +
                             "; settings and progress are not kept this time");
        prefs.usable = true;
        prefs.notice = StoreNotice(Refusal::Unavailable);
        return prefs;
    }
    engine::DataFolderLock::Attempt attempt = engine::DataFolderLock::Acquire(folder);
    if (attempt.outcome == engine::DataFolderLock::Outcome::InUse) {
        err << "fangzhen: the data folder " << folder.string()
            << " is in use by another running copy of fangzhen (close it, or give this one "
               "another folder with --data-dir DIR)\n";
        return prefs;
    }
    // Without a lock file (a folder that cannot be written) the store below says what is wrong.
    if (attempt.outcome == engine::DataFolderLock::Outcome::Failed)
        engine::Log::Debug("[GameApp] no lock on the data folder: " + attempt.error);
    prefs.lock = std::move(attempt.lock);

    engine::SqlitePrefsBackend::Opening opening =
        engine::SqlitePrefsBackend::OpenChecked(folder / engine::SqlitePrefsBackend::kFileName);
    if (opening.store) {
        engine::Prefs::SetBackend(std::move(opening.store));
    } else {
        if (opening.refusal == Refusal::Unavailable && !options.dataDir.empty()) {
            err << "fangzhen cannot keep its data in " << options.dataDir
                << " (the store there cannot be opened: " << opening.reason
                << "); choose another folder with --data-dir DIR\n";
            return prefs;
        }
        // The settings as they were stored, kept in memory from here on.
        engine::Prefs::SetBackend(
            std::make_unique<engine::MemoryPrefsBackend>(std::move(opening.values)));
        prefs.notice = StoreNotice(opening.refusal);
    }
    prefs.usable = true;
    return prefs;
}

// A save refused for a moment (another program holding the store) is tried again a few times a
// second instead of waiting on the frame; at the end the changes get a short while to go through.
constexpr double SAVE_RETRY_SECONDS = 0.5;
constexpr int FINAL_SAVE_ATTEMPTS = 100;
constexpr auto FINAL_SAVE_PAUSE = std::chrono::milliseconds(10);

void RetryRefusedSave(Clock::time_point& lastAttempt) {
    if (!engine::Prefs::HasUnsavedChanges()) return;
    const Clock::time_point now = Clock::now();
    if (std::chrono::duration<double>(now - lastAttempt).count() < SAVE_RETRY_SECONDS) return;
    lastAttempt = now;
    engine::Prefs::Save();
}

void FinalSave() {
    for (int attempt = 0; attempt < FINAL_SAVE_ATTEMPTS && !engine::Prefs::Save(); ++attempt)
        std::this_thread::sleep_for(FINAL_SAVE_PAUSE);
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
                    int framesShown, bool hasSound) {
    if (!assets.CompletionPending()) return;
    // Without a sound device the 40 s of music would only take memory.
    if (framesShown == 2) assets.StartCompletion(hasSound);
    std::unique_ptr<engine::AudioClip> music = assets.TakeCompletion();
    if (assets.CompletionPending()) return;
    // The worker's scratch memory (the shared wood, the music's mixing buffers) is free now; hand
    // it back to the system rather than keep it in the worker's heap.
    malloc_trim(0);
    if (music) {
        const engine::AudioClip* clip = ResourceCatalog::RegisterClip(std::move(music));
        if (scene.audio) scene.audio->SetBackgroundMusic(clip);
    }
    engine::Log::Debug([&] {
        return "[GameApp] boards and music ready " + std::to_string(framesShown) +
               " frames after start";
    });
}

// Pictures painted in a frame let their pixels go at its end, and the painters their working
// buffers: once the frame is shown, hand the freed memory back to the system rather than keep it
// in the heap.
void ReturnPaintingMemory(std::size_t& paintsBefore) {
    const std::size_t paints = engine::SpriteSupply::PaintCount();
    if (paints == paintsBefore) return;
    paintsBefore = paints;
    malloc_trim(0);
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
    // Blocks of 128 KiB and more (pictures, textures, text) get mappings of their own, handed
    // back to the system when freed. Left to itself, glibc raises this threshold after the first
    // such block is freed, and the later ones are freed into the heap and fragment it (6-7 MB
    // resident, free but not returned, after a few screens).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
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
    // The start-up page's pictures are painted on one worker thread while the store and the
    // window open (the window is made on this thread, which keeps a core to itself).
    std::future<std::vector<std::unique_ptr<engine::Sprite>>> firstScreen =
        std::async(std::launch::async, [] {
            return game::art::ArtLibrary::PaintFirstScreen(game::art::ArtLibrary::kDefaultSeed, 1);
        });
    game::ads::AdServiceManager::VerboseLogging = options.verbose;
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Debug
                                                 : engine::LogLevel::Warning);
    const Preferences prefs = OpenPreferences(options, err);
    if (!prefs.usable) return 1;
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.now) engine::Calendar::StartFrom(*options.now);
    game::store::StoreService::InitTick();

    // The window first, so that a missing display or font is reported before any work.
    std::unique_ptr<platform::SdlPlatform> platform =
        platform::SdlPlatform::Create(PlatformConfigOf(options, startTime), error);
    if (!platform) {
        err << error << "\n";
        return 1;
    }
    engine::Log::Debug(
        [&] { return "[GameApp] window open " + Milliseconds(startTime) + " after start"; });

    // What the start-up page shows is painted on a few threads while the sounds are synthesized
    // on another (none without a sound device); every other picture is painted when it is first
    // drawn, and the music is composed once the page is on screen.
    const Clock::time_point artStart = Clock::now();
    const engine::Vector2 pixels = platform->Window().PixelSize();
    const bool hasSound = platform->Audio() != nullptr;
    game::scene::SceneAssets assets(game::scene::SceneAssets::Completion::Later,
                                    game::scene::SceneAssets::BoardPictureSize(pixels.x, pixels.y),
                                    hasSound ? game::scene::SceneAssets::Sound::Played
                                             : game::scene::SceneAssets::Sound::Silent,
                                    firstScreen.get());
    engine::Log::Debug([&] {
        return "[GameApp] art and sound generated in " + Milliseconds(artStart) + " (" +
               std::to_string(assets.Art().PixelBytes() >> 20) + " MB of pictures, " +
               std::to_string(assets.Audio().SampleBytes() >> 20) + " MB of sound)";
    });
    if (const engine::Sprite* logo = assets.Art().Find(game::art::names::kLogo);
        logo && engine::SpriteSupply::EnsurePixels(logo)) {
        platform->Window().SetIcon(*logo);
    }

    // The phone's gallery is the desktop's file chooser; one still open at quit is ended with it.
    platform::DesktopGallery gallery;
    engine::Gallery::SetBackend(&gallery);
    int status = 0;
    {
        engine::World world;
        // Pictures the managers hold from their start (the board, the skins) are painted after
        // the first frame, on a worker, unless that frame draws them.
        engine::SpriteSupply::DeferPainting(true);
        game::scene::SceneOptions sceneOptions;
        sceneOptions.assets = &assets;
        // The managers' start-up writes (settings written back, keys created) are one save.
        const game::scene::GameScene scene = [&] {
            const engine::PrefsBatch batch;
            return game::scene::BuildGameScene(world, sceneOptions);
        }();
        if (!prefs.notice.empty() && scene.notice)
            scene.notice->Show(prefs.notice, STORE_NOTICE_DETAIL);
        ResourceCatalog::Register(assets);
        if (options.remoteModel && scene.game) UseRemoteModel(options, *scene.game);
        if (scene.game) scene.game->recordUnfinishedMatch = true;
        engine::Log::Debug(
            [&] { return "[GameApp] scene built " + Milliseconds(startTime) + " after start"; });

        std::unique_ptr<ScriptRunner> runner;
        if (!script->steps.empty()) {
            runner = std::make_unique<ScriptRunner>(std::move(*script), *platform, world, scene,
                                                    out, err);
        }
        int framesShown = 0;
        Clock::time_point lastSaveAttempt = Clock::now();
        std::size_t paints = engine::SpriteSupply::PaintCount();
        const engine::EventToken shownToken =
            world.FrameShown().Subscribe([&] { ReturnPaintingMemory(paints); });
        platform->Run(world, [&] {
            if (++framesShown == 2) engine::SpriteSupply::PaintDeferredInBackground();
            engine::SpriteSupply::CollectBackgroundPainting();
            CompleteAssets(assets, scene, framesShown, hasSound);
            RetryRefusedSave(lastSaveAttempt);
            if (runner) runner->BeforeStep();
        });
        world.FrameShown().Unsubscribe(shownToken);
        engine::SpriteSupply::DeferPainting(false);
        // Closing the window keeps an unfinished match with its clocks as they stand.
        if (scene.game) scene.game->SaveUnfinishedMatch();
        engine::Gallery::Close();
        if (runner && runner->Failed()) status = 1;
        if (runner && !runner->Finished()) {
            err << runner->File() << ":" << runner->CurrentLine()
                << ": the game ended before the script did (window closed or quit)\n";
            status = 1;
        }
        FinalSave();
    }
    // The scene is gone; the pictures and clips it showed can go too.
    engine::Resources::Clear();
    return status;
}

}  // namespace app
