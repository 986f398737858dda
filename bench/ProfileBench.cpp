/*
 * Times two actions on the profile page: opening it with a long match history, and turning a large
 * picked photo into the stored avatar. Both drive the real scene through ProfileScene, which
 * installs an in-memory preference store and a fixed screen size before it builds the world. These
 * settings and the data directory are global to the process, so they have to be in place before
 * the scene uses them.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/scene/GameScene.h"
#include "app/scene/SceneAssets.h"
#include "engine/Files.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutRebuilder.h"
#include "progress/AvatarManager.h"
#include "progress/GalleryButton.h"
#include "progress/PlayerManager.h"
#include "progress/StatsManager.h"
#include "ui/PlayerProfilePanel.h"
#include "ui/RecordPanel.h"
#include "ui/UIManager.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
// clang-format on

namespace {

using namespace game;

// The whole scene headless, with 50 finished matches in the history, on the main menu.
struct ProfileScene {
    std::unique_ptr<engine::World> world;
    scene::GameScene built;

    ProfileScene() {
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::Screen::SetSize(1080, 1920);
        world = std::make_unique<engine::World>();
        built = scene::BuildGameScene(*world);
        world->Advance(2.2);
        // Every third match is lost, starting with the first: i = 0, 3, ... 48 gives 17 losses and
        // 33 wins.
        for (int i = 0; i < 50; ++i)
            StatsManager::Existing()->RecordGame(i % 3 != 0, Player::Black, GameMode::LocalVsAI, 90,
                                                 2, 1, 4, 2, "AI", AIDifficulty::Easy);
    }
};

// Opening the profile: the panel's data, its 50 history rows, the layout and the draw list.
void BM_OpenProfileWith50Records(benchmark::State& state) {
    ProfileScene scene;
    engine::ui::DrawList list;
    // The lookup must include inactive objects, because the panel is still hidden while the main
    // menu shows.
    auto* records = scene.world->FindIncludingInactive("recordPanel")->GetComponent<RecordPanel>();
    for (auto _ : state) {
        scene.built.ui->ShowPlayerProfile();
        engine::ui::LayoutRebuilder::RunAll(*scene.world);
        engine::ui::BuildDrawList(*scene.world, list);
        benchmark::DoNotOptimize(list.commands.data());
        // The row check and the way back to the menu are not part of opening the page, so the
        // clock stands still for them. The extra Step runs one frame with the panel closed before
        // it is opened again.
        state.PauseTiming();
        if (records->recordItemInstances.size() != 50) state.SkipWithError("not 50 rows");
        scene.world->FindIncludingInactive("PlayerProfilePanel")->SetActive(false);
        scene.built.ui->ShowMainMenu();
        scene.world->Step(1.f / 60);
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_OpenProfileWith50Records)->Unit(benchmark::kMillisecond);

// Encodes a synthetic RGB picture to JPEG bytes in memory, one row at a time. The standard error
// manager ends the process on a fatal libjpeg error, so there is no failure result to check.
std::vector<std::uint8_t> PhotoJpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and enlarges it as needed. The final
    // pointer and size are valid only after jpeg_finish_compress, and the caller has to free the
    // buffer.
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that field is set first; the quality comes
    // afterwards because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        // A smooth gradient with fine texture, as a photo has.
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<JSAMPLE>(x * 255 / width);
            row[x * 3 + 1] = static_cast<JSAMPLE>(y * 255 / height);
            // This channel wraps round quickly: x = 10, y = 20 gives 70 + 260 = 330, stored as 74.
            // The other two rise slowly from 0 to 254 across the picture.
            row[x * 3 + 2] = static_cast<JSAMPLE>((x * 7 + y * 13) % 256);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(memory, memory + size);
    std::free(memory);
    return bytes;
}

// A 4000 x 3000 JPEG picked on the profile to a stored avatar: the file read, decoded to fit
// 512 x 512, encoded as PNG and written (temporary file, then rename), the main player saved.
void BM_PhotoToStoredAvatar(benchmark::State& state) {
    // The process id keeps the folders of two runs at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fangzhen-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Files::SetDataDirectory(folder);
    const std::filesystem::path photo = folder / "photo.jpg";
    engine::Files::WriteBytes(photo, PhotoJpeg(4000, 3000));
    {
        // The inner scope destroys the scene before the data directory is reset and the folder
        // removed.
        ProfileScene scene;
        scene.built.ui->ShowPlayerProfile();
        GalleryButton* gallery = scene.world->FindIncludingInactive("PlayerProfilePanel")
                                     ->GetComponent<PlayerProfilePanel>()
                                     ->galleryButton;
        for (auto _ : state) {
            gallery->HandleImageSelected(photo.string());
            // Checked straight after the call, so the photo must be stored by the time
            // HandleImageSelected returns.
            if (PlayerManager::Existing()->GetMainPlayer()->avatarId != 999)
                state.SkipWithError("the photo was not stored");
        }
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(photo));
    }
    engine::Files::SetDataDirectory({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PhotoToStoredAvatar)->Unit(benchmark::kMillisecond);

}  // namespace
