#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {
struct BoardSkinAsset;
struct StoneSkinAsset;
}  // namespace game

namespace game::art {
class SkinArt;
}

namespace game::scene {

// The store catalog's skins and icons as the game knows them, made from the generated skin
// pictures. They live as long as the pictures; Register lends them to the resources registry
// under the paths the catalog names.
class SkinAssets {
public:
    static constexpr const char* kStoneFolder = "Skins/Stones";
    static constexpr const char* kBoardFolder = "Skins/Boards";
    static constexpr const char* kIconFolder = "Skins/Icons";

    // defaultTile: the cell tile of boards that have none of their own.
    SkinAssets(const art::SkinArt& art, const engine::Sprite* defaultTile);
    ~SkinAssets();
    SkinAssets(const SkinAssets&) = delete;
    SkinAssets& operator=(const SkinAssets&) = delete;

    void Register() const;

    const std::vector<std::unique_ptr<StoneSkinAsset>>& StoneSkins() const { return stones; }
    const std::vector<std::unique_ptr<BoardSkinAsset>>& BoardSkins() const { return boards; }

private:
    const art::SkinArt& art;
    std::vector<std::unique_ptr<StoneSkinAsset>> stones;
    std::vector<std::unique_ptr<BoardSkinAsset>> boards;
};

}  // namespace game::scene
