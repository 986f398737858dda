#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "platform/sdl/PixelOps.h"

using engine::Sprite;
using platform::PixelOps;

namespace {

Sprite White(int w, int h) {
    Sprite s("white", w, h);
    std::fill(s.pixels.begin(), s.pixels.end(), 255);
    return s;
}

int Alpha(const Sprite& s, int x, int y) { return s.pixels[(y * s.width + x) * 4 + 3]; }

}  // namespace

TEST(PlatformPixelOpsTest, SectorsSweepClockwiseOnScreenFromTheirStart) {
    struct Case {
        float start, sweep;
        bool right, below, left, above;
    };
    const Case cases[] = {
        {-80, 160, true, false, false, false},    // from near the top, clockwise: the right
        {-100, -160, false, false, true, false},  // counter-clockwise: the left
        {100, 100, false, false, true, false},    // from near the bottom through the left
        {-45, 90, true, false, false, false},    {0, 360, true, true, true, true},
        {30, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        Sprite s = White(100, 100);
        PixelOps::MaskSector(s, c.start, c.sweep);
        SCOPED_TRACE(testing::Message() << c.start << " / " << c.sweep);
        // Points 35 pixels out from the centre in the four directions: fully in or fully out.
        const int alphas[4] = {Alpha(s, 85, 50), Alpha(s, 50, 85), Alpha(s, 14, 50),
                               Alpha(s, 50, 14)};
        const bool expected[4] = {c.right, c.below, c.left, c.above};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(alphas[i], expected[i] ? 255 : 0) << i;
    }
}

TEST(PlatformPixelOpsTest, SectorsFollowTheEllipseWithSoftEdges) {
    Sprite s = White(200, 100);
    PixelOps::MaskSector(s, -90, 180);
    EXPECT_EQ(Alpha(s, 195, 50), 255);  // inside the ellipse's right end
    EXPECT_EQ(Alpha(s, 195, 5), 0);     // the corner is outside the ellipse
    // The cut along the vertical through the centre: the columns beside it are partly covered.
    EXPECT_GT(Alpha(s, 100, 75), 0);
    EXPECT_LT(Alpha(s, 99, 75), 255);
    EXPECT_EQ(Alpha(s, 97, 75), 0);
    EXPECT_EQ(Alpha(s, 103, 75), 255);
}

TEST(PlatformPixelOpsTest, ReductionsWeighColourByCoverage) {
    // A red pixel beside clear ones stays red when halved, only fainter.
    Sprite edge("edge", 2, 2);
    edge.pixels[0] = 255;
    edge.pixels[3] = 255;
    const Sprite half = PixelOps::Halve(edge);
    ASSERT_EQ(half.width, 1);
    EXPECT_EQ(half.pixels[0], 255);
    EXPECT_EQ(half.pixels[1], 0);
    EXPECT_NEAR(half.pixels[3], 64, 1);

    const Sprite wide = PixelOps::Resample(edge, 4, 4);
    EXPECT_EQ(wide.pixels[0], 255);
    EXPECT_EQ(Alpha(wide, 0, 0), 255);
    // Between the red pixel and clear ones: red, partly covered; beyond, clear.
    EXPECT_EQ(wide.pixels[(1 * 4 + 1) * 4], 255);
    EXPECT_EQ(wide.pixels[(1 * 4 + 1) * 4 + 1], 0);
    EXPECT_GT(Alpha(wide, 1, 1), 100);
    EXPECT_LT(Alpha(wide, 1, 1), 200);
    EXPECT_EQ(Alpha(wide, 3, 3), 0);

    // Transparent pixels next to visible ones borrow their colour, keeping alpha 0.
    const auto bled = PixelOps::BleedIntoTransparent(edge);
    ASSERT_TRUE(bled);
    EXPECT_EQ(bled->pixels[4], 255);
    EXPECT_EQ(bled->pixels[7], 0);
    EXPECT_FALSE(PixelOps::BleedIntoTransparent(White(4, 4)));
}
