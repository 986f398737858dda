#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Sprite.h"
#include "engine/SpriteSupply.h"

namespace {

using engine::Sprite;
using engine::SpriteSupply;

// Supplied pictures whose painter fills them with their index and counts its calls; a slow one
// keeps the worker busy long enough for the main thread to need its picture meanwhile.
class DeferredPainting : public ::testing::Test {
protected:
    static constexpr int kCount = 4;

    void SetUp() override {
        for (int i = 0; i < kCount; ++i) {
            sprites.push_back(std::make_unique<Sprite>());
            Sprite& sprite = *sprites.back();
            sprite.name = "picture_" + std::to_string(i);
            sprite.width = sprite.height = 8;
            SpriteSupply::Add(
                sprite,
                [this, i](Sprite& into) {
                    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    into.pixels.assign(static_cast<std::size_t>(into.width) * into.height * 4,
                                       static_cast<std::uint8_t>(i + 1));
                    ++paints[i];
                },
                SpriteSupply::Use::TextureOnly);
        }
    }
    void TearDown() override {
        SpriteSupply::DeferPainting(false);
        for (const auto& sprite : sprites)
            SpriteSupply::Remove(sprite.get());
    }
    const Sprite* At(int i) const { return sprites[static_cast<std::size_t>(i)].get(); }
    static bool PaintedAs(const Sprite* sprite, int i) {
        return sprite->pixels.size() == 8u * 8u * 4u &&
               sprite->pixels.front() == static_cast<std::uint8_t>(i + 1);
    }
    void WaitForTheWorker() const {
        for (int k = 0; k < 1000 && SpriteSupply::PaintingInBackground(); ++k) {
            SpriteSupply::CollectBackgroundPainting();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<std::unique_ptr<Sprite>> sprites;
    std::atomic<int> paints[kCount] = {};
    std::atomic<bool> slow{false};
};

// Held while deferring: nothing painted until the worker's pixels are collected, then each
// picture still held once (one drawn meanwhile is painted then, one let go is not painted).
TEST_F(DeferredPainting, HeldPicturesArePaintedOnceOnTheWorkerAfterwards) {
    SpriteSupply::DeferPainting(true);
    SpriteSupply::Acquire({At(0), At(1), At(2)});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(At(i)->pixels.empty()) << i;
    ASSERT_TRUE(SpriteSupply::EnsurePixels(At(1)));  // drawn by the first frame
    SpriteSupply::Release(At(2));
    const std::uint32_t version = At(0)->version;
    const std::size_t before = SpriteSupply::PaintCount();

    SpriteSupply::PaintDeferredInBackground();
    WaitForTheWorker();
    EXPECT_FALSE(SpriteSupply::PaintingInBackground());
    EXPECT_TRUE(PaintedAs(At(0), 0));
    EXPECT_EQ(At(0)->version, version + 1);
    EXPECT_EQ(SpriteSupply::PaintCount(), before + 1);
    EXPECT_TRUE(PaintedAs(At(1), 1));
    EXPECT_TRUE(At(2)->pixels.empty());
    EXPECT_EQ(paints[0] + paints[1] + paints[2], 2);

    // Deferring is over: acquiring paints again.
    SpriteSupply::Acquire(At(3));
    EXPECT_TRUE(PaintedAs(At(3), 3));
    SpriteSupply::Release({At(0), At(1), At(3)});
}

// Whatever needs a picture while the worker paints it waits for the worker's pixels: drawn,
// let go (dropped once painted), or removed; nothing is painted twice.
TEST_F(DeferredPainting, NeedingAPictureTheWorkerPaintsWaitsForIt) {
    slow = true;
    SpriteSupply::DeferPainting(true);
    SpriteSupply::Acquire({At(0), At(1), At(2), At(3)});
    SpriteSupply::PaintDeferredInBackground();
    ASSERT_TRUE(SpriteSupply::PaintingInBackground());
    ASSERT_TRUE(SpriteSupply::EnsurePixels(At(0)));
    EXPECT_TRUE(PaintedAs(At(0), 0));
    EXPECT_FALSE(SpriteSupply::PaintingInBackground());
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(paints[i], 1) << i;

    SpriteSupply::Acquire({At(1), At(2), At(3)});  // held twice now
    SpriteSupply::Release({At(0), At(1), At(2), At(3)});
    SpriteSupply::Release({At(1), At(2), At(3)});
    SpriteSupply::DeferPainting(true);
    SpriteSupply::Acquire({At(1), At(2)});
    SpriteSupply::PaintDeferredInBackground();
    const std::uint32_t version = At(1)->version;
    SpriteSupply::Release(At(1));
    EXPECT_TRUE(At(1)->pixels.empty());
    EXPECT_EQ(At(1)->version, version + 2);  // painted, then dropped
    SpriteSupply::Remove(At(2));
    EXPECT_FALSE(SpriteSupply::PaintingInBackground());
    EXPECT_EQ(paints[1], 2);
    EXPECT_EQ(paints[2], 2);
}

}  // namespace
