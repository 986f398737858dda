#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/BoardGeometry.h"
#include "engine/Sprite.h"
#include "engine/ui/RectOffset.h"

namespace game::art {

// Generates every picture of the game at construction (independent pictures in parallel on a
// few threads; the result does not depend on the scheduling) and owns them. Names are listed
// in ArtNames.h; the app registers the pictures with its resources.
class ArtLibrary {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x6A2D5EEDu;
    static constexpr int kStoneVariants = 8;

    // The two boards are the largest pictures: painted at construction, or left blank (full size,
    // no pixels yet, so nothing draws them) for the caller to paint later with PaintBoards and
    // FillBlankBoards.
    enum class Boards { Painted, Blank };

    // threads = 0 picks a small number from the hardware; 1 paints everything on this thread.
    // The boards are boardSize pixels square (BoardGeometry::PictureSizeFor their size on screen).
    explicit ArtLibrary(std::uint32_t seed = kDefaultSeed, int threads = 0,
                        Boards boards = Boards::Painted,
                        int boardSize = BoardGeometry::kPictureSize);

    // "board_6x6" and "board_8x8"; touches nothing shared, so any thread may call it.
    static std::vector<std::unique_ptr<engine::Sprite>> PaintBoards(
        std::uint32_t seed = kDefaultSeed, int size = BoardGeometry::kPictureSize);
    // The blank boards of a library made with Boards::Blank (empty otherwise). The picture objects
    // stay where they are when the library hands them over, so the pointers stay valid.
    const std::vector<engine::Sprite*>& BlankBoards() const { return blankBoards_; }
    // Moves the painted pixels into the blank pictures of the same name and bumps their version,
    // so whatever shows them needs no update. Main thread.
    static void FillBlankBoards(const std::vector<engine::Sprite*>& blank,
                                std::vector<std::unique_ptr<engine::Sprite>> painted);

    // The picture of that name, or null.
    const engine::Sprite* Find(std::string_view name) const;
    // Every picture, in a fixed order.
    const std::vector<std::unique_ptr<engine::Sprite>>& Sprites() const { return sprites_; }

    // "stone_black_0".. and "stone_white_0".., variant order.
    const std::vector<const engine::Sprite*>& BlackStones() const { return blackStones_; }
    const std::vector<const engine::Sprite*>& WhiteStones() const { return whiteStones_; }
    // "avatar_0".."avatar_17": the avatar id is the index.
    const std::vector<const engine::Sprite*>& Avatars() const { return avatars_; }

    // The fixed edges of pictures meant to be stretched as nine slices (panels, buttons, tag).
    std::optional<engine::ui::RectOffset> Border(std::string_view name) const;

    // Bytes of pixel data held.
    std::size_t PixelBytes() const;

    // Hands every picture over (to the resources registry, which owns what it registers); the
    // library is empty afterwards. The slice borders stay available.
    std::vector<std::unique_ptr<engine::Sprite>> TakeSprites();

private:
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
    std::map<std::string, const engine::Sprite*, std::less<>> byName_;
    std::map<std::string, engine::ui::RectOffset, std::less<>> borders_;
    std::vector<const engine::Sprite*> blackStones_;
    std::vector<const engine::Sprite*> whiteStones_;
    std::vector<const engine::Sprite*> avatars_;
    std::vector<engine::Sprite*> blankBoards_;
};

}  // namespace game::art
