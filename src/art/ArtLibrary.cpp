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

namespace game::art {
namespace {

using SpriteGroup = std::vector<std::unique_ptr<engine::Sprite>>;
using Job = std::function<SpriteGroup()>;

template <class... Ptrs>
SpriteGroup Group(Ptrs... pictures) {
    SpriteGroup group;
    (group.push_back(std::move(pictures)), ...);
    return group;
}

// The avatars side by side: 6 columns, 3 rows, top row first.
std::unique_ptr<engine::Sprite> MakeSheet(const std::vector<const engine::Sprite*>& avatars) {
    const int cell = avatars.front()->width;
    auto sheet = std::make_unique<engine::Sprite>(std::string(names::kAvatarSheet),
                                                  cell * AvatarPainter::kColumns,
                                                  cell * AvatarPainter::kRows);
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        const int ox = static_cast<int>(i % AvatarPainter::kColumns) * cell;
        const int oy = static_cast<int>(i / AvatarPainter::kColumns) * cell;
        for (int y = 0; y < cell; ++y) {
            std::copy_n(&avatars[i]->pixels[static_cast<std::size_t>(y) * cell * 4], cell * 4,
                        &sheet->pixels[(static_cast<std::size_t>(oy + y) * sheet->width + ox) * 4]);
        }
    }
    ++sheet->version;
    return sheet;
}

}  // namespace

std::vector<std::unique_ptr<engine::Sprite>> ArtLibrary::PaintBoards(std::uint32_t seed, int size) {
    const BoardPainter boards(seed, size);
    return Group(boards.Paint(6), boards.Paint(8));
}

void ArtLibrary::FillBlankBoards(const std::vector<engine::Sprite*>& blank,
                                 std::vector<std::unique_ptr<engine::Sprite>> painted) {
    for (auto& picture : painted) {
        for (engine::Sprite* target : blank) {
            if (target->name != picture->name || target->width != picture->width ||
                target->height != picture->height) {
                continue;
            }
            target->pixels = std::move(picture->pixels);
            ++target->version;
        }
    }
}

ArtLibrary::ArtLibrary(std::uint32_t seed, int threads, Boards boards, int boardSize) {
    std::vector<Job> jobs;
    // The boards are the largest job (and split their rows over threads themselves): first.
    jobs.push_back([seed, boards, boardSize] {
        if (boards == Boards::Painted) return PaintBoards(seed, boardSize);
        // Full size but no pixels yet: nothing draws a picture without its pixels, and no memory
        // is spent on pixels that are replaced anyway.
        SpriteGroup blank;
        for (const int n : {6, 8}) {
            auto board = std::make_unique<engine::Sprite>();
            board->name = names::Board(n);
            board->width = board->height = boardSize;
            blank.push_back(std::move(board));
        }
        return blank;
    });
    jobs.push_back([seed] { return Group(BackgroundPainter::Paint(seed)); });
    jobs.push_back([] { return Group(EmblemPainter::PaintVictory()); });
    jobs.push_back([seed] { return Group(EmblemPainter::PaintDefeat(seed)); });
    jobs.push_back([seed] { return Group(EmblemPainter::PaintLogo(seed)); });
    for (int v = 0; v < kStoneVariants; ++v) {
        jobs.push_back([seed, v] {
            return Group(StonePainter::Paint(StoneKind::Black, v, seed),
                         StonePainter::Paint(StoneKind::White, v, seed));
        });
    }
    jobs.push_back([] { return Group(BoardPainter::PaintCellBackground()); });
    for (const HighlightPainter::Fit fit : {HighlightPainter::kFit6x6, HighlightPainter::kFit8x8}) {
        jobs.push_back([fit] {
            return Group(
                HighlightPainter::PaintSelected(fit), HighlightPainter::PaintValidMove(fit),
                HighlightPainter::PaintLastPlaced(fit), HighlightPainter::PaintMarked(fit));
        });
    }
    jobs.push_back([] {
        return Group(
            UiPainter::PaintPanel(PanelStyle::Parchment),
            UiPainter::PaintPanel(PanelStyle::Lacquer), UiPainter::PaintButton(ButtonStyle::Gold),
            UiPainter::PaintButton(ButtonStyle::Red), UiPainter::PaintButton(ButtonStyle::Jade),
            UiPainter::PaintButton(ButtonStyle::Ivory), UiPainter::PaintCasualTag());
    });
    jobs.push_back([seed] {
        return Group(UiPainter::PaintAvatarRing(false), UiPainter::PaintAvatarRing(true),
                     UiPainter::PaintTurnBadge(StoneKind::Black, seed),
                     UiPainter::PaintTurnBadge(StoneKind::White, seed), UiPainter::PaintTurnGlow());
    });
    jobs.push_back([] {
        SpriteGroup icons =
            Group(IconPainter::PaintCoin(), IconPainter::PaintGem(), IconPainter::PaintCasual(),
                  IconPainter::PaintCamera(), IconPainter::PaintSigned());
        for (int rank = 0; rank < IconPainter::kTitleCount; ++rank)
            icons.push_back(IconPainter::PaintTitle(rank));
        return icons;
    });
    jobs.push_back([] {
        SpriteGroup emoji;
        for (int i = 0; i < EmojiPainter::kCount; ++i)
            emoji.push_back(EmojiPainter::Paint(i));
        return emoji;
    });
    for (int i = 0; i < AvatarPainter::kCount; i += 3) {
        jobs.push_back([i] {
            return Group(AvatarPainter::Paint(i), AvatarPainter::Paint(i + 1),
                         AvatarPainter::Paint(i + 2));
        });
    }

    // Each result lands in its own slot, so the order of the pictures is the order of the jobs.
    std::vector<SpriteGroup> results(jobs.size());
    ParallelJobs(
        static_cast<int>(jobs.size()), [&](int i) { results[i] = jobs[i](); }, threads);
    Canvas::ReleaseSpareBuffers();
    for (SpriteGroup& group : results) {
        for (auto& sprite : group)
            sprites_.push_back(std::move(sprite));
    }
    for (const auto& sprite : sprites_)
        byName_.emplace(sprite->name, sprite.get());
    if (boards == Boards::Blank) blankBoards_ = {sprites_[0].get(), sprites_[1].get()};
    for (int v = 0; v < kStoneVariants; ++v) {
        blackStones_.push_back(Find(names::Stone(true, v)));
        whiteStones_.push_back(Find(names::Stone(false, v)));
    }
    for (int i = 0; i < AvatarPainter::kCount; ++i)
        avatars_.push_back(Find(names::Avatar(i)));
    sprites_.push_back(MakeSheet(avatars_));
    byName_.emplace(sprites_.back()->name, sprites_.back().get());

    for (auto name : {names::kPanelParchment, names::kPanelLacquer})
        borders_.emplace(name, UiPainter::kPanelBorder);
    for (auto name :
         {names::kButtonGold, names::kButtonRed, names::kButtonJade, names::kButtonIvory}) {
        borders_.emplace(name, UiPainter::kButtonBorder);
    }
    borders_.emplace(names::kCasualTag, UiPainter::kTagBorder);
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
    byName_.clear();
    blackStones_.clear();
    whiteStones_.clear();
    avatars_.clear();
    return std::move(sprites_);
}

std::size_t ArtLibrary::PixelBytes() const {
    std::size_t total = 0;
    for (const auto& sprite : sprites_)
        total += sprite->pixels.size();
    return total;
}

}  // namespace game::art
