#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/scene/SceneAssets.h"
#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AudioLibrary.h"
#include "art/BoardGeometry.h"
#include "engine/AudioClip.h"
#include "engine/Sprite.h"
#include "engine/SpriteSupply.h"

namespace {

using game::scene::SceneAssets;

// The app's start-up path: pictures are painted when first needed, into the pictures the scene
// already holds, and the music comes from the worker after the first frame.
TEST(SceneAssets, PicturesArePaintedOnDemandAndTheMusicArrivesFromTheWorker) {
    SceneAssets assets(SceneAssets::Completion::Later, game::art::BoardGeometry::kSmallPictureSize);
    const engine::Sprite* board = assets.Art().Find(game::art::names::kBoard8x8);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->width, game::art::BoardGeometry::kSmallPictureSize);
    EXPECT_TRUE(board->pixels.empty());
    // What the start-up page shows is painted already.
    EXPECT_FALSE(assets.Art().Find(game::art::names::kLogo)->pixels.empty());
    EXPECT_EQ(assets.Audio().Find("bgm_guzheng"), nullptr);
    EXPECT_TRUE(assets.CompletionPending());
    EXPECT_EQ(assets.TakeCompletion(), nullptr);  // not started yet

    ASSERT_TRUE(engine::SpriteSupply::EnsurePixels(board));
    const auto painted = game::art::ArtLibrary::PaintBoards(
        game::art::ArtLibrary::kDefaultSeed, game::art::BoardGeometry::kSmallPictureSize);
    EXPECT_EQ(board->pixels, painted[1]->pixels);

    assets.StartCompletion();
    std::unique_ptr<engine::AudioClip> music;
    for (int i = 0; i < 500 && !music; ++i) {
        music = assets.TakeCompletion();
        if (!music) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, "bgm_guzheng");
    EXPECT_FALSE(assets.CompletionPending());
}

// Without a sound device the music is not composed: the completion ends with nothing.
TEST(SceneAssets, WithoutSoundNothingIsCompleted) {
    SceneAssets assets(SceneAssets::Completion::Later);
    assets.StartCompletion(false);
    for (int i = 0; i < 500 && assets.CompletionPending(); ++i) {
        EXPECT_EQ(assets.TakeCompletion(), nullptr);
        if (assets.CompletionPending()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(assets.CompletionPending());
    EXPECT_EQ(assets.Audio().Find("bgm_guzheng"), nullptr);
}

// The window decides the boards' size: painted near their size on screen, never enlarged.
TEST(SceneAssets, BoardsArePaintedNearTheirSizeOnScreen) {
    EXPECT_EQ(SceneAssets::BoardPictureSize(540, 960), 512);
    EXPECT_EQ(SceneAssets::BoardPictureSize(360, 640), 512);
    EXPECT_EQ(SceneAssets::BoardPictureSize(720, 1280), 1024);
    EXPECT_EQ(SceneAssets::BoardPictureSize(1280, 720), 512);
    EXPECT_EQ(SceneAssets::BoardPictureSize(1440, 2560), 1024);
}

}  // namespace
