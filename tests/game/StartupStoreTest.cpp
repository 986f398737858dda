#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/scene/GameScene.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "support/TestWorld.h"

namespace {

// A store crowded with keys of no use to the game (another version's, a tool's): the scene comes
// up reading the few keys it uses, not the whole store.
TEST(StartupStore, TheSceneReadsOnlyTheKeysItUses) {
    TestWorld tw;
    std::map<std::string, engine::PrefValue> stored;
    for (int i = 0; i < 200000; ++i)
        stored.emplace("Foreign_" + std::to_string(i), std::string(60, 'x'));
    auto backend = std::make_unique<engine::MemoryPrefsBackend>(std::move(stored));
    engine::MemoryPrefsBackend& store = *backend;
    engine::Prefs::SetBackend(std::move(backend));

    game::scene::BuildGameScene(tw.World());
    tw.Advance(3);  // past the start-up page
    EXPECT_GT(store.LoadCount(), 0);
    EXPECT_LT(store.LoadCount(), 1000);
}

}  // namespace
