/*
 * Gives each test its own engine surroundings by replacing process-wide state, and takes that
 * state down again afterwards. The constructor puts preferences, clock, randomness, directories
 * and audio in place before it builds the world. The destructor goes the other way, starting with
 * the world.
 */
#include "support/TestWorld.h"

#include <stdlib.h>

#include <chrono>
#include <string>
#include <system_error>

#include "economy/StoreService.h"
#include "engine/Application.h"
#include "engine/Calendar.h"
#include "engine/Files.h"
#include "engine/Gallery.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"

namespace {

std::filesystem::path MakeTemporaryDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fangzhen-test-XXXXXX").string();
    // mkdtemp writes the chosen name into the pattern, so the string must be writable. A failure
    // gives an empty path, which the destructor checks before it deletes.
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

// Screen size, queued input, a quit request and the picture chooser are process-wide; no test may
// see another's.
void TestWorld::ResetDeviceState() {
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::Application::Reset();
    engine::Gallery::SetBackend(nullptr);
}

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(const Options& options) : dataDirectory_(MakeTemporaryDirectory()) {
    auto prefs = std::make_unique<engine::MemoryPrefsBackend>();
    // Kept before ownership moves to the preferences; the pointer is good until the destructor
    // sets another backend.
    prefs_ = prefs.get();
    engine::Prefs::SetBackend(std::move(prefs));
    game::store::StoreService::ForgetCachedInventory();
    engine::Calendar::SetLocalOffsetMinutes(options.localOffsetMinutes);
    engine::Calendar::SetFixedUtcNow(options.utcNow);
    engine::Random::Seed(options.seed);
    engine::Files::SetDataDirectory(dataDirectory_);
    engine::Resources::SetAssetsRoot(FANGZHEN_ASSETS_DIR);
    previousAudio_ = engine::AudioBackend::SetCurrent(&audio_);
    ResetDeviceState();
    // Built last, so whatever it reads on creation is already the test's.
    world_ = std::make_unique<engine::World>();
}

TestWorld::~TestWorld() {
    // Objects may still save or play sounds while they are destroyed, so the test's backends stay
    // in place until this is done.
    world_.reset();
    engine::AudioBackend::SetCurrent(previousAudio_);
    ResetDeviceState();
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    // The next world reads its own store.
    game::store::StoreService::ForgetCachedInventory();
    engine::Calendar::ClearOverride();
    // Seeded from the clock, so later code does not continue the test's fixed sequence.
    engine::Random::Seed(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Files::SetDataDirectory({});
    std::error_code error;
    // The error code keeps a failed removal from throwing out of the destructor.
    if (!dataDirectory_.empty()) std::filesystem::remove_all(dataDirectory_, error);
}

void TestWorld::SetUtcNow(const engine::DateTime& utc) { engine::Calendar::SetFixedUtcNow(utc); }

void TestWorld::AdvanceClock(double seconds) { engine::Calendar::AdvanceSeconds(seconds); }
