#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/scene/SceneAssets.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "engine/AudioClip.h"
#include "engine/Sprite.h"

namespace {

using game::scene::SceneAssets;

bool Blank(const engine::Sprite& sprite) {
    for (std::size_t i = 3; i < sprite.pixels.size(); i += 4) {
        if (sprite.pixels[i] != 0) return false;
    }
    return true;
}

// The app's start-up path: boards and music come after the first frame, into the same pictures.
TEST(SceneAssets, DeferredBoardsAndMusicArriveInThePicturesTheSceneAlreadyHolds) {
    SceneAssets assets(SceneAssets::Completion::Later);
    const engine::Sprite* board = assets.Art().Find(game::art::names::kBoard8x8);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Blank(*board));
    EXPECT_EQ(assets.Audio().Find("bgm_guzheng"), nullptr);
    EXPECT_TRUE(assets.CompletionPending());
    EXPECT_EQ(assets.TakeCompletion(), nullptr);  // not started yet

    // Handed over to another owner meanwhile, as the app does with the resources registry.
    auto owned = assets.MutableArt().TakeSprites();
    const std::uint32_t version = board->version;
    assets.StartCompletion();
    std::unique_ptr<engine::AudioClip> music;
    for (int i = 0; i < 500 && !music; ++i) {
        music = assets.TakeCompletion();
        if (!music) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, "bgm_guzheng");
    EXPECT_FALSE(assets.CompletionPending());
    EXPECT_GT(board->version, version);
    EXPECT_FALSE(Blank(*board));
    const auto painted = game::art::ArtLibrary::PaintBoards();
    EXPECT_EQ(board->pixels, painted[1]->pixels);
}

// Without a sound device the music is not composed: the boards still arrive, nothing else.
TEST(SceneAssets, WithoutSoundOnlyTheBoardsAreCompleted) {
    SceneAssets assets(SceneAssets::Completion::Later);
    const engine::Sprite* board = assets.Art().Find(game::art::names::kBoard6x6);
    ASSERT_NE(board, nullptr);
    assets.StartCompletion(false);
    for (int i = 0; i < 500 && assets.CompletionPending(); ++i) {
        EXPECT_EQ(assets.TakeCompletion(), nullptr);
        if (assets.CompletionPending()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(assets.CompletionPending());
    EXPECT_FALSE(Blank(*board));
    EXPECT_EQ(assets.Audio().Find("bgm_guzheng"), nullptr);
}

}  // namespace
