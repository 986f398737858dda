#pragma once

#include <cstdint>
#include <functional>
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

// Every picture of the game, generated at construction (independent pictures in parallel on a
// few threads; the result does not depend on the scheduling), or (Painting::OnDemand) made with
// its name and size only and supplied to engine::SpriteSupply, which paints it when it is first
// drawn or read and lets its pixels go once they are in a texture. Owns them. Names are listed
// in ArtNames.h; the app registers the pictures with its resources.
class ArtLibrary {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x6A2D5EEDu;
    static constexpr int kStoneVariants = 8;

    enum class Painting { AtOnce, OnDemand };

    // threads = 0 picks a small number from the hardware; 1 paints everything on this thread.
    // The boards are boardSize pixels square (BoardGeometry::PictureSizeFor their size on screen).
    // OnDemand takes the first screen's pictures from `firstScreen` when they are there
    // (PaintFirstScreen's, same seed) instead of painting them.
    explicit ArtLibrary(std::uint32_t seed = kDefaultSeed, int threads = 0,
                        Painting painting = Painting::AtOnce,
                        int boardSize = BoardGeometry::kPictureSize,
                        std::vector<std::unique_ptr<engine::Sprite>> firstScreen = {});
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // A picture of the library before it is painted.
    struct Picture {
        std::string name;
        int width = 0;
        int height = 0;
        std::function<std::unique_ptr<engine::Sprite>()> paint;
    };
    // Every picture, in the library's order.
    static std::vector<Picture> Catalogue(std::uint32_t seed = kDefaultSeed,
                                          int boardSize = BoardGeometry::kPictureSize);

    // "board_6x6" and "board_8x8"; touches nothing shared, so any thread may call it.
    static std::vector<std::unique_ptr<engine::Sprite>> PaintBoards(
        std::uint32_t seed = kDefaultSeed, int size = BoardGeometry::kPictureSize);

    // What the first screen shows (the logo on the menu background), painted before anything
    // else is needed; touches nothing shared, so any thread may call it.
    static std::vector<std::unique_ptr<engine::Sprite>> PaintFirstScreen(
        std::uint32_t seed = kDefaultSeed, int threads = 0);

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

    // Bytes of pixel data held now.
    std::size_t PixelBytes() const;

    // Hands every picture over, painted and no longer supplied; the library is empty afterwards.
    // The slice borders stay available.
    std::vector<std::unique_ptr<engine::Sprite>> TakeSprites();

private:
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
    std::map<std::string, const engine::Sprite*, std::less<>> byName_;
    std::map<std::string, engine::ui::RectOffset, std::less<>> borders_;
    std::vector<const engine::Sprite*> blackStones_;
    std::vector<const engine::Sprite*> whiteStones_;
    std::vector<const engine::Sprite*> avatars_;
    void PaintAll(std::uint32_t seed, std::vector<Picture>& pictures, int threads);
    void SupplyAll(std::vector<Picture>& pictures, int threads,
                   std::vector<std::unique_ptr<engine::Sprite>> firstScreen);

    std::vector<const engine::Sprite*> supplied_;
};

}  // namespace game::art
