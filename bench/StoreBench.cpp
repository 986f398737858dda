#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/scene/GameScene.h"
#include "board/BoardManager.h"
#include "core/GameRules.h"
#include "economy/StoreCatalog.h"
#include "economy/StoreInventoryRecord.h"
#include "economy/StorePanel.h"
#include "economy/StoreService.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutRebuilder.h"
#include "match/GameManager.h"

namespace {

using game::store::StoreInventoryRecord;
using game::store::StoreService;

// The real scene on a phone-sized screen, past its start-up page, with every catalog item owned
// (so 我的 lists them all too).
struct StoreScene {
    std::unique_ptr<engine::World> world;
    game::scene::GameScene scene;
    engine::ui::DrawList list;

    StoreScene() {
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        StoreService::ForgetCachedInventory();
        engine::Resources::SetAssetsRoot(std::string(FANGZHEN_SOURCE_DIR) + "/assets");
        engine::Screen::SetSize(1080, 1920);
        world = std::make_unique<engine::World>();
        scene = game::scene::BuildGameScene(*world);
        world->Advance(2.1);
        for (const auto& item : scene.store->catalog->items)
            StoreService::Data().records.push_back(
                {item->itemId, StoreInventoryRecord::PERMANENT_TICKS, false});
    }
    ~StoreScene() {
        world.reset();
        StoreService::ForgetCachedInventory();
    }
    const game::store::StoreItemDefinition* Def(const char* id) const {
        return scene.store->catalog->Get(id);
    }
    void Frame() {
        engine::ui::LayoutRebuilder::RunAll(*world);
        engine::ui::BuildDrawList(*world, list);
    }
};

// Opening the store to its first frame: every view made and refreshed, the icons painted
// (closing lets them go), the layout and the draw list.
void BM_StoreOpenToFirstFrame(benchmark::State& state) {
    StoreScene s;
    engine::SceneObject* panel = s.scene.store->GetSceneObject();
    for (auto _ : state) {
        panel->SetActive(true);
        s.Frame();
        state.PauseTiming();
        panel->SetActive(false);
        s.world->Step(1.f / 60);  // the old views go at the end of a frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreOpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rebuild a purchase (any inventory change) causes, with its layout and draw list.
void BM_StoreRebuildAfterPurchase(benchmark::State& state) {
    StoreScene s;
    s.scene.store->GetSceneObject()->SetActive(true);
    s.Frame();
    for (auto _ : state) {
        StoreService::Use(s.Def("stone_jade"), nullptr);
        s.Frame();
        state.PauseTiming();
        s.world->Step(1.f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreRebuildAfterPurchase)->Unit(benchmark::kMillisecond);

// The frame that switches the skin of a full 8x8 board in the middle of a match: every stone
// re-pictured (or the board re-styled), the new pictures painted, the old ones let go.
void SwitchSkins(benchmark::State& state, const char* first, const char* second) {
    StoreScene s;
    game::GameManager& game = *s.scene.game;
    game.StartGame();
    game::Board full(8);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c)
            full(r, c) = (r + c) % 2 ? game::PieceType::White : game::PieceType::Black;
    }
    game.GetGameRules()->LoadBoardState(full);
    bool flip = false;
    for (auto _ : state) {
        StoreService::Use(s.Def(flip ? first : second), nullptr);
        s.Frame();
        flip = !flip;
    }
}
void BM_SwitchStoneSkinOnAFull8x8Board(benchmark::State& state) {
    SwitchSkins(state, "stone_jade", "stone_glass");
}
BENCHMARK(BM_SwitchStoneSkinOnAFull8x8Board)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_SwitchBoardSkinMidMatch(benchmark::State& state) {
    SwitchSkins(state, "board_slate", "board_marble");
}
BENCHMARK(BM_SwitchBoardSkinMidMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
