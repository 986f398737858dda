#pragma once

#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

// The pictures of a stone skin: a few variants per side, or one picture per side.
struct StoneSkinAsset {
    std::string name;
    std::vector<const engine::Sprite*> blackVariants;
    std::vector<const engine::Sprite*> whiteVariants;
    const engine::Sprite* blackStone = nullptr;
    const engine::Sprite* whiteStone = nullptr;

    // The variants when there are any, else 1 for a single picture, else 0.
    int GetBlackVariantCount() const;
    int GetWhiteVariantCount() const;
    // The variant at `index` clamped to the variants, else the single picture (possibly null).
    const engine::Sprite* GetBlackVariant(int index) const;
    const engine::Sprite* GetWhiteVariant(int index) const;

    // Every picture of the skin, for painting and freeing them together.
    std::vector<const engine::Sprite*> AllSprites() const;
};

}  // namespace game
