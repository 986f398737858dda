#pragma once

#include <string>

#include "core/GameEnums.h"
#include "engine/Vector2.h"
#include "ui/UIManager.h"

namespace game::scene {

class UiKit;

// One side's card on the match screen: avatar with its turn-clock ring and glow, name, title,
// win rate, the side it plays and its turn badge.
class PlayerCardBuilder {
public:
    explicit PlayerCardBuilder(const UiKit& kit) : kit(kit) {}
    UIManager::PlayerCard Build(engine::SceneObject* parent, std::string name, Player side,
                                engine::Rect r) const;

private:
    const UiKit& kit;
};

}  // namespace game::scene
