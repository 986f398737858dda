/*
 * Builds the game's pictures from the painters and keeps them findable by name. Catalogue lists
 * each picture as a name, a size and a paint function without painting anything. The constructor
 * then either runs all of them at once through PaintAll, or lets SupplyAll paint the first screen
 * and register the sprites with engine::SpriteSupply for painting on demand. The lookups by name,
 * stone variant and avatar index are raw pointers into sprites_, so they hold only as long as the
 * library owns the sprites. TakeSprites ends that by handing the sprites over and emptying the
 * lookups.
 */
#include "art/ArtLibrary.h"

#include <algorithm>
#include <functional>

#include "art/ArtNames.h"
#include "art/AvatarPainter.h"
#include "art/BackgroundPainter.h"
#include "art/BoardPainter.h"
#include "art/Canvas.h"
#include "art/EmblemPainter.h"
#include "art/EmojiPainter.h"
#include "art/HighlightPainter.h"
#include "art/IconPainter.h"
#include "art/Parallel.h"
#include "art/StonePainter.h"
#include "art/UiPainter.h"
#include "engine/SpriteSupply.h"

namespace game::art {
namespace {

using Paint = std::function<std::unique_ptr<engine::Sprite>()>;

// The avatars side by side: 6 columns, 3 rows, top row first.
std::unique_ptr<engine::Sprite> MakeSheet(const std::vector<const engine::Sprite*>& avatars) {
    // The first avatar sets the cell size for the whole sheet, so the list must not be empty and
    // the avatars must all be square and equally large.
    const int cell = avatars.front()->width;
    auto sheet = std::make_unique<engine::Sprite>(std::string(names::kAvatarSheet),
                                                  cell * AvatarPainter::kColumns,
                                                  cell * AvatarPainter::kRows);
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        // Column and row come from the index. With 6 columns, avatar 7 has 7 % 6 = 1 and 7 / 6 =
        // 1, so it starts one cell in from the left and one cell down.
        const int ox = static_cast<int>(i % AvatarPainter::kColumns) * cell;
        const int oy = static_cast<int>(i / AvatarPainter::kColumns) * cell;
        for (int y = 0; y < cell; ++y) {
            // Copies one row of a cell at a time, since the rows of an avatar are a whole sheet
            // width apart in the target. A pixel takes 4 bytes, hence the factor on offsets and
            // length.
            std::copy_n(&avatars[i]->pixels[static_cast<std::size_t>(y) * cell * 4], cell * 4,
                        &sheet->pixels[(static_cast<std::size_t>(oy + y) * sheet->width + ox) * 4]);
        }
    }
    ++sheet->version;
    return sheet;
}

// Paints its own set of avatars instead of reading the library's, so the sheet can be made on
// demand whether or not those sprites have pixels yet. The set is dropped once MakeSheet has
// copied it.
std::unique_ptr<engine::Sprite> PaintSheet() {
    std::vector<std::unique_ptr<engine::Sprite>> avatars(AvatarPainter::kCount);
    // The vector has its full size beforehand and each job writes only its own slot, so the jobs
    // need no lock.
    ParallelJobs(AvatarPainter::kCount, [&](int i) { avatars[i] = AvatarPainter::Paint(i); });
    Canvas::ReleaseSpareBuffers();
    std::vector<const engine::Sprite*> pointers;
    for (const auto& avatar : avatars)
        pointers.push_back(avatar.get());
    return MakeSheet(pointers);
}

// Both PaintFirstScreen and SupplyAll choose by this test, so a picture added here is painted
// ahead and also looked for among the ones painted ahead.
bool OnFirstScreen(const std::string& name) {
    return name == names::kLogo || name == names::kMenuBackground;
}

}  // namespace

// Every picture with its name and size, in the library's order. The sizes are the painters'
// defaults; a test compares each with what its painter makes.
std::vector<ArtLibrary::Picture> ArtLibrary::Catalogue(std::uint32_t seed, int boardSize) {
    // The order matters to PaintAll, which finds pictures by position: the two boards must stay
    // first, the avatars must be the last block before the sheet, and the sheet must be the very
    // last entry.
    std::vector<Picture> pictures;
    auto add = [&](std::string name, int width, int height, Paint paint) {
        pictures.push_back({std::move(name), width, height, std::move(paint)});
    };
    // The paint functions may run long after this method has returned, and on other threads, so
    // they capture seed, sizes and loop variables by value. A capture by reference would dangle.
    for (const int n : {6, 8})
        add(names::Board(n), boardSize, boardSize,
            [seed, boardSize, n] { return BoardPainter(seed, boardSize).Paint(n); });
    add(std::string(names::kMenuBackground), BackgroundPainter::kDefaultWidth,
        BackgroundPainter::kDefaultHeight, [seed] { return BackgroundPainter::Paint(seed); });
    const int result = EmblemPainter::kResultSize;
    add(std::string(names::kVictory), result, result, [] { return EmblemPainter::PaintVictory(); });
    add(std::string(names::kDefeat), result, result,
        [seed] { return EmblemPainter::PaintDefeat(seed); });
    add(std::string(names::kLogo), EmblemPainter::kLogoSize, EmblemPainter::kLogoSize,
        [seed] { return EmblemPainter::PaintLogo(seed); });
    const int stone = StonePainter::kDefaultSize;
    // Black and white alternate in the list: black 0, white 0, black 1, white 1 and so on. The
    // constructor sorts them into two lists by name, not by position.
    for (int v = 0; v < kStoneVariants; ++v) {
        add(names::Stone(true, v), stone, stone,
            [seed, v] { return StonePainter::Paint(StoneKind::Black, v, seed); });
        add(names::Stone(false, v), stone, stone,
            [seed, v] { return StonePainter::Paint(StoneKind::White, v, seed); });
    }
    add(std::string(names::kCellBackground), 128, 128,
        [] { return BoardPainter::PaintCellBackground(); });
    const int highlight = HighlightPainter::kDefaultSize;
    // Each highlight exists once per board fit, told apart by the suffix on its name, which makes
    // 2 x 4 = 8 pictures.
    for (const HighlightPainter::Fit fit : {HighlightPainter::kFit6x6, HighlightPainter::kFit8x8}) {
        const std::string suffix(fit.nameSuffix);
        add(std::string(names::kHighlightSelected) + suffix, highlight, highlight,
            [fit] { return HighlightPainter::PaintSelected(fit); });
        add(std::string(names::kHighlightValidMove) + suffix, highlight, highlight,
            [fit] { return HighlightPainter::PaintValidMove(fit); });
        add(std::string(names::kHighlightLastPlaced) + suffix, highlight, highlight,
            [fit] { return HighlightPainter::PaintLastPlaced(fit); });
        add(std::string(names::kHighlightMarked) + suffix, highlight, highlight,
            [fit] { return HighlightPainter::PaintMarked(fit); });
    }
    const int panel = UiPainter::kPanelSize;
    add(std::string(names::kPanelParchment), panel, panel,
        [] { return UiPainter::PaintPanel(PanelStyle::Parchment); });
    add(std::string(names::kPanelLacquer), panel, panel,
        [] { return UiPainter::PaintPanel(PanelStyle::Lacquer); });
    const std::pair<std::string_view, ButtonStyle> buttons[] = {
        {names::kButtonGold, ButtonStyle::Gold},
        {names::kButtonRed, ButtonStyle::Red},
        {names::kButtonJade, ButtonStyle::Jade},
        {names::kButtonIvory, ButtonStyle::Ivory}};
    for (const auto& [name, style] : buttons) {
        add(std::string(name), UiPainter::kButtonWidth, UiPainter::kButtonHeight,
            [style] { return UiPainter::PaintButton(style); });
    }
    add(std::string(names::kCasualTag), UiPainter::kTagWidth, UiPainter::kTagHeight,
        [] { return UiPainter::PaintCasualTag(); });
    add(std::string(names::kAvatarRing), 256, 256,
        [] { return UiPainter::PaintAvatarRing(false); });
    add(std::string(names::kAvatarRingTrack), 256, 256,
        [] { return UiPainter::PaintAvatarRing(true); });
    add(std::string(names::kTurnBadgeBlack), 128, 128,
        [seed] { return UiPainter::PaintTurnBadge(StoneKind::Black, seed); });
    add(std::string(names::kTurnBadgeWhite), 128, 128,
        [seed] { return UiPainter::PaintTurnBadge(StoneKind::White, seed); });
    add(std::string(names::kTurnGlow), 256, 256, [] { return UiPainter::PaintTurnGlow(); });
    const int icon = IconPainter::kDefaultSize;
    add(std::string(names::kCoinIcon), icon, icon, [] { return IconPainter::PaintCoin(); });
    add(std::string(names::kGemIcon), icon, icon, [] { return IconPainter::PaintGem(); });
    add(std::string(names::kCasualIcon), icon, icon, [] { return IconPainter::PaintCasual(); });
    add(std::string(names::kCameraIcon), icon, icon, [] { return IconPainter::PaintCamera(); });
    add(std::string(names::kSignedSeal), icon, icon, [] { return IconPainter::PaintSigned(); });
    for (int rank = 0; rank < IconPainter::kTitleCount; ++rank)
        add(names::TitleIcon(rank), icon, icon, [rank] { return IconPainter::PaintTitle(rank); });
    const int emoji = EmojiPainter::kDefaultSize;
    for (int i = 0; i < EmojiPainter::kCount; ++i)
        add(names::Emoji(i), emoji, emoji, [i] { return EmojiPainter::Paint(i); });
    const int avatar = AvatarPainter::kDefaultSize;
    for (int i = 0; i < AvatarPainter::kCount; ++i)
        add(names::Avatar(i), avatar, avatar, [i] { return AvatarPainter::Paint(i); });
    add(std::string(names::kAvatarSheet), avatar * AvatarPainter::kColumns,
        avatar * AvatarPainter::kRows, PaintSheet);
    return pictures;
}

std::vector<std::unique_ptr<engine::Sprite>> ArtLibrary::PaintBoards(std::uint32_t seed, int size) {
    // One painter serves both boards, so what it prepares for the given seed and size is shared.
    // The result order, 6 and then 8, matches the first two catalogue entries, and PaintAll relies
    // on that.
    const BoardPainter boards(seed, size);
    std::vector<std::unique_ptr<engine::Sprite>> painted;
    painted.push_back(boards.Paint(6));
    painted.push_back(boards.Paint(8));
    return painted;
}

std::vector<std::unique_ptr<engine::Sprite>> ArtLibrary::PaintFirstScreen(std::uint32_t seed,
                                                                          int threads) {
    // The default board size will do here, because the boards are filtered out before anything is
    // painted. The result is meant for the constructor's firstScreen, which must then be given the
    // same seed: SupplyAll compares names and sizes only.
    std::vector<Picture> pictures = Catalogue(seed);
    std::erase_if(pictures, [](const Picture& picture) { return !OnFirstScreen(picture.name); });
    std::vector<std::unique_ptr<engine::Sprite>> painted(pictures.size());
    ParallelJobs(
        static_cast<int>(pictures.size()), [&](int k) { painted[k] = pictures[k].paint(); },
        threads);
    Canvas::ReleaseSpareBuffers();
    return painted;
}

ArtLibrary::ArtLibrary(std::uint32_t seed, int threads, Painting painting, int boardSize,
                       std::vector<std::unique_ptr<engine::Sprite>> firstScreen) {
    std::vector<Picture> pictures = Catalogue(seed, boardSize);
    if (painting == Painting::AtOnce) {
        PaintAll(seed, pictures, threads);
    } else {
        SupplyAll(pictures, threads, std::move(firstScreen));
    }
    // The index must be filled before the Find calls below, which would otherwise store null
    // pointers. The sprites live on the heap behind unique_ptr, so these addresses stay valid when
    // the vector itself moves.
    for (const auto& sprite : sprites_)
        byName_.emplace(sprite->name, sprite.get());
    for (int v = 0; v < kStoneVariants; ++v) {
        blackStones_.push_back(Find(names::Stone(true, v)));
        whiteStones_.push_back(Find(names::Stone(false, v)));
    }
    for (int i = 0; i < AvatarPainter::kCount; ++i)
        avatars_.push_back(Find(names::Avatar(i)));

    // Only the stretchable pictures get a border. For other names Border returns nullopt.
    for (auto name : {names::kPanelParchment, names::kPanelLacquer})
        borders_.emplace(name, UiPainter::kPanelBorder);
    for (auto name :
         {names::kButtonGold, names::kButtonRed, names::kButtonJade, names::kButtonIvory}) {
        borders_.emplace(name, UiPainter::kButtonBorder);
    }
    borders_.emplace(names::kCasualTag, UiPainter::kTagBorder);
}

void ArtLibrary::PaintAll(std::uint32_t seed, std::vector<Picture>& pictures, int threads) {
    // The boards share their wood and split their rows over threads themselves: one job, first.
    // The sheet is put together from the avatars afterwards. Each result lands in its own slot,
    // so the order of the pictures is the catalogue's whatever the scheduling.
    const std::size_t last = pictures.size() - 1;
    std::vector<std::unique_ptr<engine::Sprite>> results(pictures.size());
    // Job 0 fills slots 0 and 1, and job j fills slot j + 1. With 10 pictures last is 9, so 8 jobs
    // run and job 7 fills slot 8, which leaves slot 9 for the sheet.
    ParallelJobs(
        static_cast<int>(last - 1),
        [&](int job) {
            if (job == 0) {
                auto boards = PaintBoards(seed, pictures[0].width);
                results[0] = std::move(boards[0]);
                results[1] = std::move(boards[1]);
                return;
            }
            results[job + 1] = pictures[job + 1].paint();
        },
        threads);
    Canvas::ReleaseSpareBuffers();
    std::vector<const engine::Sprite*> avatars;
    // The avatars sit directly before the sheet, so avatar i is at last - kCount + i. They are
    // read only after ParallelJobs has finished with them.
    for (int i = 0; i < AvatarPainter::kCount; ++i)
        avatars.push_back(results[last - AvatarPainter::kCount + i].get());
    results[last] = MakeSheet(avatars);
    sprites_ = std::move(results);
}

void ArtLibrary::SupplyAll(std::vector<Picture>& pictures, int threads,
                           std::vector<std::unique_ptr<engine::Sprite>> firstScreen) {
    // Painted now, together, unless they were painted ahead: what the first screen shows.
    // Everything else is painted when it is first drawn or read.
    std::vector<std::unique_ptr<engine::Sprite>> painted(pictures.size());
    std::vector<std::size_t> now;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!OnFirstScreen(pictures[i].name)) continue;
        const auto ahead =
            std::find_if(firstScreen.begin(), firstScreen.end(), [&](const auto& sprite) {
                // A sprite already taken by an earlier picture leaves a null pointer in
                // firstScreen, so the pointer is tested before its name is read. One of another
                // size is passed over and the picture is painted anew.
                return sprite && sprite->name == pictures[i].name &&
                       sprite->width == pictures[i].width && sprite->height == pictures[i].height;
            });
        if (ahead != firstScreen.end()) {
            painted[i] = std::move(*ahead);
        } else {
            now.push_back(i);
        }
    }
    // now holds catalogue positions, so each job writes to a different slot of painted. If both
    // pictures came ready, there are zero jobs.
    ParallelJobs(
        static_cast<int>(now.size()), [&](int k) { painted[now[k]] = pictures[now[k]].paint(); },
        threads);
    Canvas::ReleaseSpareBuffers();

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Picture& picture = pictures[i];
        std::unique_ptr<engine::Sprite> sprite = std::move(painted[i]);
        // A picture not painted yet gets a sprite with its name and size only, so that lookups and
        // layout can use it before its pixels exist.
        if (!sprite) {
            sprite = std::make_unique<engine::Sprite>();
            sprite->name = picture.name;
            sprite->width = picture.width;
            sprite->height = picture.height;
        }
        // Sprites that are already painted are registered as well. This takes the paint function
        // out of the catalogue entry, so it has to come after the painting above.
        engine::SpriteSupply::Add(
            *sprite,
            [paint = std::move(picture.paint)](engine::Sprite& into) {
                // The new pixels are taken only if their size agrees with the size announced in
                // the catalogue. Otherwise the buffer would not fit the width and height others
                // have already read.
                std::unique_ptr<engine::Sprite> made = paint();
                if (made->width == into.width && made->height == into.height)
                    into.pixels = std::move(made->pixels);
            },
            engine::SpriteSupply::Use::TextureOnly);
        supplied_.push_back(sprite.get());
        sprites_.push_back(std::move(sprite));
    }
}

// Runs before the members are destroyed, so the supply lets go of each sprite while it still
// exists. After TakeSprites, or when all was painted at once, supplied_ is empty and nothing
// happens.
ArtLibrary::~ArtLibrary() {
    for (const engine::Sprite* sprite : supplied_)
        engine::SpriteSupply::Remove(sprite);
}

const engine::Sprite* ArtLibrary::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::optional<engine::ui::RectOffset> ArtLibrary::Border(std::string_view name) const {
    const auto it = borders_.find(name);
    if (it == borders_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::unique_ptr<engine::Sprite>> ArtLibrary::TakeSprites() {
    // Handed over whole: the new owner knows nothing of painting on demand.
    for (const engine::Sprite* sprite : supplied_) {
        // The pixels must be made while the sprite is still registered, as the paint function is
        // held by that registration.
        engine::SpriteSupply::EnsurePixels(sprite);
        engine::SpriteSupply::Forget(sprite);
    }
    supplied_.clear();
    // From here on Find returns null for any name, instead of pointers to sprites owned by someone
    // else. The borders stay, since they depend on names alone.
    byName_.clear();
    blackStones_.clear();
    whiteStones_.clear();
    avatars_.clear();
    // The explicit move is needed because sprites_ is a member and its unique_ptr elements cannot
    // be copied. It leaves the library empty.
    return std::move(sprites_);
}

// Counts the bytes held at this moment, so the total grows as pictures are painted on demand. A
// painted 128 x 128 picture adds 128 x 128 x 4 = 65536.
std::size_t ArtLibrary::PixelBytes() const {
    std::size_t total = 0;
    for (const auto& sprite : sprites_)
        total += sprite->pixels.size();
    return total;
}

}  // namespace game::art
