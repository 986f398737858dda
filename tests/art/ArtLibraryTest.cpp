/*
 * Checks the pictures that the art library paints: their names, sizes and pixels, and how they are
 * handed out. Most tests read from one shared library built on first use, while those that need
 * another seed, thread count or painting mode build their own. Pixels are compared byte for byte
 * where two libraries must agree, and by brightness or alpha at chosen points where the look
 * matters. The last tests cover taking the sprites out, painting on demand and pictures painted
 * ahead on another thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/ArtNames.h"
#include "art/AvatarPainter.h"
#include "art/BoardGeometry.h"
#include "art/HighlightPainter.h"
#include "art/IconPainter.h"
#include "engine/SpriteSupply.h"

namespace {

using game::art::ArtLibrary;
using game::art::BoardGeometry;
namespace names = game::art::names;

// One library for the whole suite: painting is the slow part.
const ArtLibrary& Art() {
    static const ArtLibrary art;
    return art;
}

// Pixels lie row by row with four bytes each, the fourth being alpha. The coordinates are not
// checked, so callers have to stay inside the picture.
const std::uint8_t* Pixel(const engine::Sprite& s, int x, int y) {
    return &s.pixels[(static_cast<std::size_t>(y) * s.width + x) * 4];
}

int Alpha(const engine::Sprite& s, int x, int y) { return Pixel(s, x, y)[3]; }

// Brightness of a pixel, 0..255.
int Luma(const engine::Sprite& s, int x, int y) {
    const std::uint8_t* p = Pixel(s, x, y);
    // The weights 3, 6 and 1 add up to 10, so the result stays within 0 to 255. Alpha is ignored,
    // which means that the value says something only where the picture is opaque.
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

TEST(ArtLibrary, HasEveryPictureAtItsSize) {
    struct Expected {
        std::string name;
        int width, height;
    };
    // This table is meant to be complete: the comparison of the counts at the end fails when a
    // picture is added to the library without an entry here.
    std::vector<Expected> expected = {
        {std::string(names::kBoard6x6), 1024, 1024},
        {std::string(names::kBoard8x8), 1024, 1024},
        {std::string(names::kCellBackground), 128, 128},
        {std::string(names::kHighlightSelected), 256, 256},
        {std::string(names::kHighlightValidMove), 256, 256},
        {std::string(names::kHighlightLastPlaced), 256, 256},
        {std::string(names::kHighlightMarked), 256, 256},
        {std::string(names::kHighlightSelected8x8), 256, 256},
        {std::string(names::kHighlightValidMove8x8), 256, 256},
        {std::string(names::kHighlightLastPlaced8x8), 256, 256},
        {std::string(names::kHighlightMarked8x8), 256, 256},
        {std::string(names::kPanelParchment), 192, 192},
        {std::string(names::kPanelLacquer), 192, 192},
        {std::string(names::kButtonGold), 256, 104},
        {std::string(names::kButtonRed), 256, 104},
        {std::string(names::kButtonJade), 256, 104},
        {std::string(names::kButtonIvory), 256, 104},
        {std::string(names::kCasualTag), 160, 64},
        {std::string(names::kAvatarRing), 256, 256},
        {std::string(names::kAvatarRingTrack), 256, 256},
        {std::string(names::kTurnBadgeBlack), 128, 128},
        {std::string(names::kTurnBadgeWhite), 128, 128},
        {std::string(names::kTurnGlow), 256, 256},
        {std::string(names::kCoinIcon), 128, 128},
        {std::string(names::kGemIcon), 128, 128},
        {std::string(names::kCameraIcon), 128, 128},
        {std::string(names::kCasualIcon), 128, 128},
        {std::string(names::kSignedSeal), 128, 128},
        {std::string(names::kVictory), 384, 384},
        {std::string(names::kDefeat), 384, 384},
        {std::string(names::kLogo), 512, 512},
        {std::string(names::kMenuBackground), 360, 640},
        {std::string(names::kAvatarSheet), 960, 480},
    };
    for (int v = 0; v < ArtLibrary::kStoneVariants; ++v) {
        expected.push_back({names::Stone(true, v), 128, 128});
        expected.push_back({names::Stone(false, v), 128, 128});
    }
    for (int i = 0; i < 18; ++i)
        expected.push_back({names::Avatar(i), 160, 160});
    for (int r = 0; r < 7; ++r)
        expected.push_back({names::TitleIcon(r), 128, 128});
    for (int i = 0; i < 8; ++i)
        expected.push_back({names::Emoji(i), 160, 160});

    for (const Expected& e : expected) {
        const engine::Sprite* sprite = Art().Find(e.name);
        ASSERT_NE(sprite, nullptr) << e.name;
        EXPECT_EQ(sprite->name, e.name);
        EXPECT_EQ(sprite->width, e.width) << e.name;
        EXPECT_EQ(sprite->height, e.height) << e.name;
        // Four bytes for each pixel, without padding at the end of a row.
        EXPECT_EQ(sprite->pixels.size(), static_cast<std::size_t>(e.width) * e.height * 4)
            << e.name;
    }
    EXPECT_EQ(Art().Sprites().size(), expected.size()) << "a picture without an expectation";
    EXPECT_EQ(Art().Find("no_such_picture"), nullptr);
}

TEST(ArtLibrary, NamesAreUniqueAndPicturesAreNotBlank) {
    std::set<std::string> seen;
    for (const auto& sprite : Art().Sprites()) {
        EXPECT_TRUE(seen.insert(sprite->name).second) << "duplicate " << sprite->name;
        int visible = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes alone.
        for (std::size_t i = 3; i < sprite->pixels.size(); i += 4)
            visible += sprite->pixels[i] > 0;
        // More than a twentieth of the area must show something; for a 128x128 picture that is
        // more than 819 pixels.
        EXPECT_GT(visible, sprite->width * sprite->height / 20) << sprite->name;
    }
}

TEST(ArtLibrary, SameSeedGivesTheSamePicturesWhateverTheThreads) {
    // A single thread paints this one, while the shared library uses its default. Equal pixels
    // therefore mean that the result does not depend on which thread paints what or in which
    // order.
    const ArtLibrary serial(ArtLibrary::kDefaultSeed, 1);
    ASSERT_EQ(serial.Sprites().size(), Art().Sprites().size());
    for (const auto& sprite : serial.Sprites()) {
        const engine::Sprite* other = Art().Find(sprite->name);
        ASSERT_NE(other, nullptr) << sprite->name;
        EXPECT_TRUE(sprite->pixels == other->pixels) << sprite->name;
    }
    // The counterpart: another seed must change the pictures, or the comparison above would also
    // pass for a library that ignores its seed.
    const ArtLibrary reseeded(ArtLibrary::kDefaultSeed + 1);
    EXPECT_FALSE(reseeded.Find(names::Stone(false, 0))->pixels ==
                 Art().Find(names::Stone(false, 0))->pixels);
    EXPECT_FALSE(reseeded.Find(names::kBoard6x6)->pixels == Art().Find(names::kBoard6x6)->pixels);
}

TEST(ArtLibrary, StonesAreRoundAntiAliasedAndEveryVariantDiffers) {
    for (const auto* list : {&Art().BlackStones(), &Art().WhiteStones()}) {
        ASSERT_EQ(list->size(), static_cast<std::size_t>(ArtLibrary::kStoneVariants));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::Sprite& s = *(*list)[i];
            EXPECT_EQ(Alpha(s, 0, 0), 0) << s.name;
            EXPECT_EQ(Alpha(s, s.width / 2, s.height / 2), 255) << s.name;
            int partial = 0;
            for (int x = 0; x < s.width; ++x) {
                // The scan runs along a row slightly above the middle, row 61 of 128, and so
                // crosses the outline on both sides.
                const int a = Alpha(s, x, static_cast<int>(s.height * 0.48f));
                // Partly transparent pixels are those of a smoothed edge. Two are demanded, enough
                // for one on each side.
                partial += a > 0 && a < 255;
            }
            EXPECT_GE(partial, 2) << s.name << ": a hard edge";
            // Comparing with the earlier variants only covers each pair once and avoids comparing
            // a stone with itself.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(s.pixels == (*list)[j]->pixels) << s.name;
        }
    }
    // Black reads as dark and white as light.
    const engine::Sprite& black = *Art().BlackStones()[0];
    const engine::Sprite& white = *Art().WhiteStones()[0];
    EXPECT_LT(Luma(black, 70, 70), 80);
    EXPECT_GT(Luma(white, 70, 70), 190);
}

TEST(ArtLibrary, BoardGridLiesWhereTheGeometrySays) {
    for (int n : {6, 8}) {
        const engine::Sprite& board = *Art().Find(names::Board(n));
        const BoardGeometry g = BoardGeometry::For(n);
        // The cells and the margins on both sides together must fill the picture's whole width,
        // which is 1 in these fractions.
        EXPECT_FLOAT_EQ(g.cellFraction * n + 2 * g.marginFraction, 1.f);
        const float size = static_cast<float>(board.width);
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                const engine::Rect r = g.CellRect(row, col);
                // The geometry speaks in fractions of the picture, so multiplying by its size
                // gives pixels. The centre stands for the plain wood, the left and top edges for
                // the grooves.
                const int cx = static_cast<int>((r.x + r.width / 2) * size);
                const int cy = static_cast<int>((r.y + r.height / 2) * size);
                const int left = static_cast<int>(r.x * size);
                const int top = static_cast<int>(r.y * size);
                // The grooves at the cell's left and top edges are darker than the wood inside.
                EXPECT_LT(Luma(board, left, cy) + 25, Luma(board, cx, cy))
                    << n << " " << row << "," << col;
                // The margin of 25 brightness steps keeps the grain of the wood from passing for a
                // groove.
                EXPECT_LT(Luma(board, cx, top) + 25, Luma(board, cx, cy))
                    << n << " " << row << "," << col;
                EXPECT_EQ(Alpha(board, cx, cy), 255);
            }
        }
        EXPECT_LT(Alpha(board, 0, 0), 40) << "rounded corners are clear";
    }
}

TEST(ArtLibrary, HighlightsShowAroundTheStoneNotUnderIt) {
    using game::art::HighlightPainter;
    struct Set {
        HighlightPainter::Fit fit;
        std::string_view selected, lastPlaced, marked, validMove;
    };
    // Each set is tested against the clear radius of its own fit, since a stone covers a different
    // share of the picture in the two.
    const Set sets[] = {
        {HighlightPainter::kFit6x6, names::kHighlightSelected, names::kHighlightLastPlaced,
         names::kHighlightMarked, names::kHighlightValidMove},
        {HighlightPainter::kFit8x8, names::kHighlightSelected8x8, names::kHighlightLastPlaced8x8,
         names::kHighlightMarked8x8, names::kHighlightValidMove8x8},
    };
    for (const Set& set : sets) {
        for (auto name : {set.selected, set.lastPlaced, set.marked}) {
            const engine::Sprite& s = *Art().Find(name);
            EXPECT_EQ(Alpha(s, s.width / 2, s.height / 2), 0) << name;
            // Everything strong lies outside the part a stone covers, and there is plenty of it.
            const float clear = HighlightPainter::StoneClearRadius(set.fit) * s.width;
            int strong = 0;
            for (int y = 0; y < s.height; ++y) {
                for (int x = 0; x < s.width; ++x) {
                    // Faint pixels, such as a soft glow, may reach under the stone; only those
                    // with an alpha above 200 are held to the radius.
                    if (Alpha(s, x, y) <= 200) continue;
                    ++strong;
                    // The added half takes the pixel's centre, so that distances are symmetric
                    // about the middle of the picture.
                    EXPECT_GE(std::hypot(x + 0.5f - s.width / 2.f, y + 0.5f - s.height / 2.f),
                              clear)
                        << name;
                }
            }
            // Without this lower bound an almost empty picture would satisfy the loop above.
            EXPECT_GT(strong, s.width) << name;
        }
        // This picture is the opposite of the others: its middle is opaque instead of clear.
        const engine::Sprite& valid = *Art().Find(set.validMove);
        EXPECT_EQ(Alpha(valid, valid.width / 2, valid.height / 2), 255) << "the dot";
    }
    // The 8x8 set is the 6x6 set drawn smaller, so both look alike relative to their cells.
    const engine::Sprite& wide = *Art().Find(names::kHighlightSelected8x8);
    const engine::Sprite& narrow = *Art().Find(names::kHighlightSelected);
    const int ring6 = static_cast<int>(0.5f * narrow.width + 0.415f * narrow.width);
    // With 256 pixels, ring6 is 128 + 106 = 234. The wide picture shrinks the radius by 1.2 /
    // 2.25, to about 56.7, which puts ring8 at 184.
    const int ring8 = static_cast<int>(0.5f * wide.width + 0.415f * wide.width * 1.2f / 2.25f);
    EXPECT_GT(Alpha(narrow, ring6, narrow.height / 2), 200);
    EXPECT_GT(Alpha(wide, ring8, wide.height / 2), 200);
    // At the narrow set's ring position the wide picture must be empty, which shows that its ring
    // is really drawn smaller and not merely thicker.
    EXPECT_EQ(Alpha(wide, ring6, wide.height / 2), 0);
}

TEST(ArtLibrary, AvatarsAreDistinctAndTheSheetHoldsThemInOrder) {
    const auto& avatars = Art().Avatars();
    ASSERT_EQ(avatars.size(), 18u);
    const engine::Sprite& sheet = *Art().Find(names::kAvatarSheet);
    // With 960x480 pixels the cells come out 160 wide and 160 high, the size of a single avatar.
    // The check that follows keeps them square.
    const int cell = sheet.width / game::art::AvatarPainter::kColumns;
    ASSERT_EQ(cell, sheet.height / game::art::AvatarPainter::kRows);
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        EXPECT_EQ(avatars[i]->name, names::Avatar(static_cast<int>(i)));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(avatars[i]->pixels == avatars[j]->pixels);
        // The avatars fill the sheet row by row, six to a row. Number 8, for example, lies in
        // column 2 of row 1 and starts at pixel (320,160).
        const int ox = static_cast<int>(i % 6) * cell, oy = static_cast<int>(i / 6) * cell;
        // Samples every seventh row and fifth column, which is enough to notice a wrong or shifted
        // avatar without comparing each pixel.
        for (int y = 0; y < cell; y += 7) {
            for (int x = 0; x < cell; x += 5) {
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(Pixel(sheet, ox + x, oy + y)[k], Pixel(*avatars[i], x, y)[k]) << i;
                }
            }
        }
        EXPECT_EQ(Alpha(*avatars[i], 0, 0), 0) << "round";
    }
}

TEST(ArtLibrary, StretchablePicturesHaveBordersThatFit) {
    for (auto name :
         {names::kPanelParchment, names::kPanelLacquer, names::kButtonGold, names::kButtonRed,
          names::kButtonJade, names::kButtonIvory, names::kCasualTag}) {
        const auto border = Art().Border(name);
        ASSERT_TRUE(border.has_value()) << name;
        const engine::Sprite& s = *Art().Find(name);
        const int left = static_cast<int>(border->left), right = static_cast<int>(border->right);
        const int top = static_cast<int>(border->top), bottom = static_cast<int>(border->bottom);
        EXPECT_GT(std::min({left, right, top, bottom}), 0) << name;
        // The two borders have to leave at least one column between them, as that middle part is
        // what gets stretched; the next line asks the same of the rows.
        EXPECT_LT(left + right, s.width) << name;
        EXPECT_LT(top + bottom, s.height) << name;
        // The middle slice is uniform along the stretched direction, so stretching shows no seam.
        const int y = (top + s.height - bottom) / 2;
        // Compares the first and the last column of the middle part at half its height. A
        // difference of up to 12 steps is let through for the texture.
        const int a = Luma(s, left, y), b = Luma(s, s.width - right - 1, y);
        EXPECT_NEAR(a, b, 12) << name;
    }
    EXPECT_FALSE(Art().Border(names::kLogo).has_value());
}

TEST(ArtLibrary, HandsItsPicturesOver) {
    // A library of its own, because taking the sprites empties it and the shared one is still
    // needed by other tests.
    ArtLibrary art(ArtLibrary::kDefaultSeed + 7);
    const std::size_t count = art.Sprites().size();
    // The address is kept to show that the very same object is handed over and not a copy. The
    // pointer stays valid because the vector returned below now owns the sprite.
    const engine::Sprite* logo = art.Find(names::kLogo);
    auto taken = art.TakeSprites();
    EXPECT_EQ(taken.size(), count);
    EXPECT_TRUE(
        std::any_of(taken.begin(), taken.end(), [&](const auto& s) { return s.get() == logo; }));
    EXPECT_TRUE(art.Sprites().empty());
    EXPECT_EQ(art.Find(names::kLogo), nullptr);
    EXPECT_TRUE(art.BlackStones().empty());
    // Borders are still answered after the sprites are gone, so they can be looked up by whoever
    // took the pictures.
    EXPECT_TRUE(art.Border(names::kButtonGold).has_value());
}

// Painted on demand, every picture has its name and size from the start and, once painted, the
// pixels of the library painted at once; let go and painted again, the same pixels and version.
TEST(ArtLibrary, PicturesPaintedOnDemandAreThoseOfTheLibraryPaintedAtOnce) {
    const ArtLibrary onDemand(ArtLibrary::kDefaultSeed, 0, ArtLibrary::Painting::OnDemand);
    ASSERT_EQ(onDemand.Sprites().size(), Art().Sprites().size());
    // Walking both lists by index also checks that the two ways of painting keep the same order.
    for (std::size_t i = 0; i < Art().Sprites().size(); ++i) {
        const engine::Sprite& whole = *Art().Sprites()[i];
        const engine::Sprite& sprite = *onDemand.Sprites()[i];
        ASSERT_EQ(sprite.name, whole.name);
        EXPECT_EQ(sprite.width, whole.width) << sprite.name;
        EXPECT_EQ(sprite.height, whole.height) << sprite.name;
        // Only the start-up page's pictures are painted.
        const bool painted = sprite.name == names::kLogo || sprite.name == names::kMenuBackground;
        // Must hold in both directions: the two start-up pictures have pixels already, and the
        // others must have none yet.
        EXPECT_EQ(!sprite.pixels.empty(), painted) << sprite.name;
        EXPECT_TRUE(engine::SpriteSupply::IsTextureOnly(&sprite)) << sprite.name;
        // Fills in the pixels of the sprite behind the pointer, so the reference taken above sees
        // them in the next comparison.
        ASSERT_TRUE(engine::SpriteSupply::EnsurePixels(&sprite)) << sprite.name;
        EXPECT_TRUE(sprite.pixels == whole.pixels) << sprite.name;
    }
    const engine::Sprite* stone = onDemand.BlackStones().front();
    // The version is read once the pixels are there. After releasing and painting again it has to
    // be the same number, since the content has not changed.
    const std::uint32_t version = stone->version;
    engine::SpriteSupply::ReleasePixels(stone);
    EXPECT_TRUE(stone->pixels.empty());
    ASSERT_TRUE(engine::SpriteSupply::EnsurePixels(stone));
    EXPECT_EQ(stone->version, version);
    EXPECT_TRUE(stone->pixels == Art().BlackStones().front()->pixels);
    // A library painted at once keeps its pixels.
    engine::SpriteSupply::ReleasePixels(Art().BlackStones().front());
    EXPECT_FALSE(Art().BlackStones().front()->pixels.empty());
}

// The first screen's pictures painted ahead on another thread are taken as they are: the same
// pictures, with the pixels of the library painted at once.
TEST(ArtLibrary, FirstScreenPaintedAheadIsTakenInsteadOfPaintedAgain) {
    std::vector<std::unique_ptr<engine::Sprite>> ahead;
    // Joining at once means that the vector is completely written before this thread reads it.
    std::thread([&] { ahead = ArtLibrary::PaintFirstScreen(ArtLibrary::kDefaultSeed, 1); }).join();
    // The addresses are noted before the vector is moved into the library. Moving it transfers
    // ownership but leaves the sprites where they are, so they can be recognised afterwards.
    std::vector<const engine::Sprite*> given;
    for (const auto& sprite : ahead)
        given.push_back(sprite.get());
    const ArtLibrary onDemand(ArtLibrary::kDefaultSeed, 0, ArtLibrary::Painting::OnDemand,
                              BoardGeometry::kPictureSize, std::move(ahead));
    ASSERT_EQ(given.size(), 2u);
    for (const std::string_view name : {names::kLogo, names::kMenuBackground}) {
        const engine::Sprite* sprite = onDemand.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        // A picture that was painted again would be a different object, even with equal pixels, so
        // the address is compared as well.
        EXPECT_NE(std::find(given.begin(), given.end(), sprite), given.end()) << name;
        EXPECT_TRUE(sprite->pixels == Art().Find(name)->pixels) << name;
    }
}

}  // namespace
