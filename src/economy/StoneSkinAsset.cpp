/*
 * Answers how many pictures each side of a stone skin has and which one belongs to an index, with
 * the variant list taking precedence over the single picture.
 */
#include "economy/StoneSkinAsset.h"

#include <algorithm>

namespace game {

namespace {

// Three variants plus a single picture count as 3, not 4, because the single one is only a
// fallback.
int CountOf(const std::vector<const engine::Sprite*>& variants, const engine::Sprite* single) {
    if (!variants.empty()) return static_cast<int>(variants.size());
    return single ? 1 : 0;
}

const engine::Sprite* VariantOf(const std::vector<const engine::Sprite*>& variants,
                                const engine::Sprite* single, int index) {
    // The empty case must leave first: clamping to an upper bound of -1 would be undefined. With
    // three variants, index 5 gives the last one and -1 the first.
    if (variants.empty()) return single;
    return variants[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(variants.size()) - 1))];
}

}  // namespace

int StoneSkinAsset::GetBlackVariantCount() const { return CountOf(blackVariants, blackStone); }
int StoneSkinAsset::GetWhiteVariantCount() const { return CountOf(whiteVariants, whiteStone); }

const engine::Sprite* StoneSkinAsset::GetBlackVariant(int index) const {
    return VariantOf(blackVariants, blackStone, index);
}

const engine::Sprite* StoneSkinAsset::GetWhiteVariant(int index) const {
    return VariantOf(whiteVariants, whiteStone, index);
}

std::vector<const engine::Sprite*> StoneSkinAsset::AllSprites() const {
    std::vector<const engine::Sprite*> all = blackVariants;
    all.insert(all.end(), whiteVariants.begin(), whiteVariants.end());
    for (const engine::Sprite* single : {blackStone, whiteStone}) {
        // A single picture that is already in the list, or shared by both sides, is not added
        // twice.
        if (single && std::find(all.begin(), all.end(), single) == all.end()) all.push_back(single);
    }
    return all;
}

}  // namespace game
