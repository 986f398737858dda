/*
 * Paints stones and boards and judges them by numbers taken from their pixels: mean colours,
 * spread of lightness and luminance. Signatures made of such numbers are compared by Distance, so
 * that different sets must lie far apart while variants of one side stay close. Other tests hold
 * the board lines against BoardGeometry, the contrast set against simulated colour vision, and the
 * picture names against each other. The last one follows pictures through SpriteSupply and expects
 * that none is held when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/BoardGeometry.h"
#include "art/BoardPainter.h"
#include "art/SkinArt.h"
#include "art/SkinBoardPainter.h"
#include "art/SkinStonePainter.h"
#include "art/StonePainter.h"
#include "engine/SpriteSupply.h"

using namespace game::art;

namespace {

using Rgb = std::array<float, 3>;

// Decodes an sRGB byte to linear light, from 0 to 1. Bytes up to 10 take the straight segment (10
// / 255 is 0.039); 128 takes the power curve and gives about 0.216, not a half.
float Linear(std::uint8_t v) {
    const float c = v / 255.f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Mean colour of the opaque pixels inside a box (fractions of the picture).
Rgb MeanColour(const engine::Sprite& s, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
    Rgb sum{};
    int n = 0;
    // Box edges are cut down to whole pixels and the far edge is left out: 0.02 to 0.05 of 256
    // rows covers rows 5 to 11.
    for (int y = static_cast<int>(y0 * s.height); y < static_cast<int>(y1 * s.height); ++y) {
        for (int x = static_cast<int>(x0 * s.width); x < static_cast<int>(x1 * s.width); ++x) {
            const std::uint8_t* p = &s.pixels[(static_cast<std::size_t>(y) * s.width + x) * 4];
            // Soft edges and the clear surroundings would pull the mean away from the colour of
            // the thing itself.
            if (p[3] < 240) continue;
            for (int k = 0; k < 3; ++k)
                sum[k] += p[k] / 255.f;
            ++n;
        }
    }
    // A box without opaque pixels gives black instead of a division by zero.
    for (float& v : sum)
        v /= std::max(n, 1);
    return sum;
}

// Straight-line distance over the length of a, so b must have at least as many entries.
float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d);
}

// How much the lightness varies over the opaque pixels: marks and patterns show here.
float Spread(const engine::Sprite& s) {
    float sum = 0, squares = 0;
    int n = 0;
    for (std::size_t i = 0; i + 3 < s.pixels.size(); i += 4) {
        if (s.pixels[i + 3] < 240) continue;
        // The plain average of the three encoded channels, not a luminance: enough to tell marks
        // from a flat surface.
        const float l = (s.pixels[i] + s.pixels[i + 1] + s.pixels[i + 2]) / (3 * 255.f);
        sum += l, squares += l * l, ++n;
    }
    const float mean = sum / std::max(n, 1);
    // Variance as the mean of the squares less the square of the mean. Half the pixels at 0.2 and
    // half at 0.6 give 0.2 - 0.16 = 0.04, a spread of 0.2. For a flat picture rounding can push
    // the difference just below zero, hence the clamp before the root.
    return std::sqrt(std::max(squares / std::max(n, 1) - mean * mean, 0.f));
}

// A stone set's look: the mean colours of its dark and light stones and how patterned they are.
std::vector<float> StoneSignature(const engine::Sprite& black, const engine::Sprite& white) {
    const Rgb b = MeanColour(black), w = MeanColour(white);
    // Eight numbers of about the same scale, so colour and pattern weigh alike in Distance.
    // Signatures of boards have six and cannot be compared with these.
    return {b[0], b[1], b[2], w[0], w[1], w[2], Spread(black), Spread(white)};
}

// A board's look: the mean colours of its frame (top band) and of its field.
std::vector<float> BoardSignature(const engine::Sprite& board) {
    const Rgb frame = MeanColour(board, 0.1f, 0.02f, 0.9f, 0.05f);
    const Rgb field = MeanColour(board, 0.1f, 0.1f, 0.9f, 0.9f);
    return {frame[0], frame[1], frame[2], field[0], field[1], field[2]};
}

// Relative luminance of the median disc pixel, as a viewer with the given colour vision sees it
// (Machado et al. 2009, full severity, in linear RGB; identity for normal vision).
float MedianLuminance(const engine::Sprite& s, const std::array<float, 9>& vision) {
    std::vector<float> values;
    for (std::size_t i = 0; i + 3 < s.pixels.size(); i += 4) {
        // Only the solid disc counts. At least one pixel must pass, because the median below
        // indexes into the list.
        if (s.pixels[i + 3] < 250) continue;
        const float r = Linear(s.pixels[i]), g = Linear(s.pixels[i + 1]),
                    b = Linear(s.pixels[i + 2]);
        // The matrix is stored row by row. Its negative entries can take a result out of range:
        // pure blue under the protanopia matrix gives a red of -0.205, held at 0.
        const float sr = std::clamp(vision[0] * r + vision[1] * g + vision[2] * b, 0.f, 1.f);
        const float sg = std::clamp(vision[3] * r + vision[4] * g + vision[5] * b, 0.f, 1.f);
        const float sb = std::clamp(vision[6] * r + vision[7] * g + vision[8] * b, 0.f, 1.f);
        values.push_back(0.2126f * sr + 0.7152f * sg + 0.0722f * sb);
    }
    // The median stays with the body of the stone, where a mean would shift with the mark painted
    // on it. For an even count it is the upper of the two middle values.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

TEST(SkinArt, StoneSetsDifferFromEachOtherAndFromTheDefaultAtAGlance) {
    // The default set is entry 0 and the styles follow in the order of kStoneStyles, so a failure
    // "0 vs 3" means the default against the third style.
    std::vector<std::vector<float>> looks = {
        StoneSignature(*StonePainter::Paint(StoneKind::Black, 0, ArtLibrary::kDefaultSeed),
                       *StonePainter::Paint(StoneKind::White, 0, ArtLibrary::kDefaultSeed))};
    for (const StoneStyle style : kStoneStyles) {
        looks.push_back(StoneSignature(*SkinStonePainter::Paint(style, true, 0),
                                       *SkinStonePainter::Paint(style, false, 0)));
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a look with itself, which would be
        // at distance 0.
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(Distance(looks[i], looks[j]), 0.12f) << i << " vs " << j;
    }
}

TEST(SkinArt, VariantsOfASideDifferOnlySubtly) {
    for (const StoneStyle style : kStoneStyles) {
        for (const bool black : {true, false}) {
            SCOPED_TRACE(SkinStonePainter::Name(style, black, 0));
            const auto first = SkinStonePainter::Paint(style, black, 0);
            const Rgb base = MeanColour(*first);
            for (int v = 1; v < SkinStonePainter::kVariants; ++v) {
                const auto other = SkinStonePainter::Paint(style, black, v);
                // The pixels must differ, or the variant would be a mere copy, while the mean
                // colour below may hardly move: 0.03 in each channel is a distance of 0.052 and
                // still passes.
                EXPECT_NE(other->pixels, first->pixels);
                const Rgb mean = MeanColour(*other);
                EXPECT_LT(Distance({base.begin(), base.end()}, {mean.begin(), mean.end()}), 0.06f);
            }
        }
    }
}

TEST(SkinArt, BoardsDifferFromEachOtherAndFromTheDefault) {
    // All boards are painted at 256 pixels for eight cells, so the bands in BoardSignature cover
    // the same rows and columns of each.
    std::vector<std::vector<float>> looks = {
        BoardSignature(*BoardPainter(ArtLibrary::kDefaultSeed, 256).Paint(8))};
    for (const BoardStyle style : kBoardStyles)
        looks.push_back(BoardSignature(*SkinBoardPainter::Paint(style, 8, 256)));
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(Distance(looks[i], looks[j]), 0.15f) << i << " vs " << j;
    }
}

// The cell widgets are laid out by the default geometry: every board's lines must be there.
TEST(SkinArt, BoardLinesLieOnTheDefaultCellGeometry) {
    for (const BoardStyle style : kBoardStyles) {
        for (const int n : {6, 8}) {
            SCOPED_TRACE(SkinBoardPainter::Name(style, n));
            const auto board = SkinBoardPainter::Paint(style, n, 512);
            const BoardGeometry geometry = BoardGeometry::For(n);
            // Reads the colour at a point given in fractions of the board. Column and row are each
            // cut to a whole pixel before they are combined; cutting the combined index instead
            // would let a fraction of a row shift the column.
            auto at = [&](float fx, float fy) {
                const std::size_t i = (static_cast<std::size_t>(fy * 512) * 512 +
                                       static_cast<std::size_t>(fx * 512)) *
                                      4;
                return std::vector<float>{board->pixels[i] / 255.f, board->pixels[i + 1] / 255.f,
                                          board->pixels[i + 2] / 255.f};
            };
            // The cells on the diagonal touch each row and each column once, so n samples reach
            // the left line of every column.
            for (int k = 0; k < n; ++k) {
                const engine::Rect cell = geometry.CellRect(k, k);
                // Half-way down the cell, the sampled row stays clear of the horizontal lines. The
                // half pixel added to the left edge below keeps rounding from landing one pixel
                // short: an edge at 127.99 is read at 128.
                const float mid = cell.y + cell.height / 2;
                // On the cell's left line versus inside the cell, a quarter in.
                EXPECT_GT(Distance(at(cell.x + 0.5f / 512, mid), at(cell.x + cell.width / 4, mid)),
                          0.25f);
            }
        }
    }
}

TEST(SkinArt, TheColourBlindSafeSetDiffersByLightnessForEveryColourVision) {
    const std::array<float, 9> normal = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Each row of these matrices adds up to 1 within rounding, so greys look the same to every
    // viewer and only hues shift.
    const std::array<float, 9> protanopia = {0.152286f,  1.052583f,  -0.204868f,
                                             0.114503f,  0.786281f,  0.099216f,
                                             -0.003882f, -0.048116f, 1.051998f};
    const std::array<float, 9> deuteranopia = {0.367322f,  0.860646f, -0.227968f,
                                               0.280085f,  0.672501f, 0.047413f,
                                               -0.011820f, 0.042940f, 0.968881f};
    const std::array<float, 9> tritanopia = {1.255528f,  -0.076749f, -0.178779f,
                                             -0.078411f, 0.930809f,  0.147602f,
                                             0.004733f,  0.691367f,  0.303900f};
    for (int v = 0; v < SkinStonePainter::kVariants; ++v) {
        const auto dark = SkinStonePainter::Paint(StoneStyle::Contrast, true, v);
        const auto light = SkinStonePainter::Paint(StoneStyle::Contrast, false, v);
        for (const auto* vision : {&normal, &protanopia, &deuteranopia, &tritanopia}) {
            // The contrast ratio of WCAG: luminances of 0.5 and 0.05 give 0.55 / 0.10 = 5.5, which
            // passes. The added 0.05 also keeps a pure black stone from dividing by zero.
            const float ratio = (MedianLuminance(*light, *vision) + 0.05f) /
                                (MedianLuminance(*dark, *vision) + 0.05f);
            EXPECT_GE(ratio, 4.5f) << "variant " << v;
        }
        // The mark: a part of each stone far from its body's lightness.
        for (const auto* stone : {dark.get(), light.get()}) {
            const float body = MedianLuminance(*stone, normal);
            int marked = 0, disc = 0;
            for (std::size_t i = 0; i + 3 < stone->pixels.size(); i += 4) {
                if (stone->pixels[i + 3] < 250) continue;
                ++disc;
                // Green alone stands in for the luminance, of which it makes up 0.7152; for a grey
                // pixel the two are equal.
                const float l = Linear(stone->pixels[i + 1]);
                if (std::fabs(l - body) > 0.4f) ++marked;
            }
            // More than a twenty-fifth of the disc must be marked: over 400 pixels in a disc of
            // 10000.
            EXPECT_GT(marked, disc / 25);
        }
    }
}

TEST(SkinArt, PictureNamesAreUniqueAcrossEverySet) {
    // Only names are compared here, so the pictures need no pixels.
    const ArtLibrary art(ArtLibrary::kDefaultSeed, 0, ArtLibrary::Painting::OnDemand);
    const SkinArt skins;
    std::set<std::string> names;
    std::size_t count = 0;
    for (const auto& sprite : art.Sprites())
        names.insert(sprite->name), ++count;
    for (const auto& sprite : skins.Sprites())
        names.insert(sprite->name), ++count;
    // The set keeps a repeated name once while count goes on, so the two agree only if no name
    // occurs twice, within a library or between both.
    EXPECT_EQ(names.size(), count);
    EXPECT_GE(skins.StoneSets().size(), 6u);
    EXPECT_GE(skins.BoardSets().size(), 4u);
    for (const auto& set : skins.StoneSets()) {
        EXPECT_GE(set.black.size(), 4u);
        EXPECT_LE(set.black.size(), 8u);
        EXPECT_EQ(set.white.size(), set.black.size());
    }
}

// Skin pictures take memory only while held: painted on the first hold, dropped after the last.
TEST(SkinArt, PicturesArePaintedWhenHeldAndDroppedWhenLetGo) {
    const SkinArt skins;
    const SkinArt::BoardSet& board = skins.BoardSets().front();
    const SkinArt::StoneSet& stones = skins.StoneSets().front();
    EXPECT_EQ(engine::SpriteSupply::PaintedBytes(), 0u);
    std::vector<const engine::Sprite*> dropped;
    // The callback holds a reference to the local list, so it has to be unsubscribed before the
    // list goes out of scope.
    const auto token = engine::SpriteSupply::OnDropped().Subscribe(
        [&](const engine::Sprite* sprite) { dropped.push_back(sprite); });

    engine::SpriteSupply::Acquire(board.board8x8);
    engine::SpriteSupply::Acquire(stones.black);
    // A second hold on the same picture: it now takes two releases to drop it.
    engine::SpriteSupply::Acquire(board.board8x8);
    EXPECT_TRUE(engine::SpriteSupply::HasPixels(board.board8x8));
    EXPECT_FALSE(engine::SpriteSupply::HasPixels(board.board6x6));  // the size not on screen
    // Holding a side's list paints its variants through to the last, and leaves the other side
    // unpainted.
    EXPECT_TRUE(engine::SpriteSupply::HasPixels(stones.black.back()));
    EXPECT_FALSE(engine::SpriteSupply::HasPixels(stones.white.front()));

    engine::SpriteSupply::Release(board.board8x8);
    EXPECT_TRUE(engine::SpriteSupply::HasPixels(board.board8x8));  // still held once
    engine::SpriteSupply::Release(board.board8x8);
    engine::SpriteSupply::Release(stones.black);
    EXPECT_FALSE(engine::SpriteSupply::HasPixels(board.board8x8));
    EXPECT_EQ(engine::SpriteSupply::PaintedBytes(), 0u);
    // One notice for each picture dropped, not for each release: the board was released twice but
    // counts once, so four black variants would make five.
    EXPECT_EQ(dropped.size(), 1 + stones.black.size());
    engine::SpriteSupply::OnDropped().Unsubscribe(token);

    // Painted again on the next hold, the same as before.
    const auto fresh = SkinBoardPainter::Paint(board.style, 8);
    engine::SpriteSupply::Acquire(board.board8x8);
    // Compared while still held, since the release below drops the pixels again.
    EXPECT_EQ(board.board8x8->pixels, fresh->pixels);
    engine::SpriteSupply::Release(board.board8x8);
}
