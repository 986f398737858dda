/*
 * Turns an item's resource paths into assets at the moment they are asked for, keeping no pointer
 * in the definition.
 */
#include "economy/StoreItemDefinition.h"

#include "economy/BoardSkinAsset.h"
#include "economy/StoneSkinAsset.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace game::store {

namespace {

// An empty path means the item has no such asset and gives null without a resource lookup.
template <typename T>
const T* LoadIfNamed(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::Load<T>(path);
}

}  // namespace

const engine::Sprite* StoreItemDefinition::Icon() const {
    return LoadIfNamed<engine::Sprite>(icon);
}

const StoneSkinAsset* StoreItemDefinition::StoneSkin() const {
    return LoadIfNamed<StoneSkinAsset>(stoneSkin);
}

const BoardSkinAsset* StoreItemDefinition::BoardSkin() const {
    return LoadIfNamed<BoardSkinAsset>(boardSkin);
}

}  // namespace game::store
