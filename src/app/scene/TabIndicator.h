#pragma once

#include "engine/Component.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game::scene {

// Lights a tab button while the page it opens is shown, whoever switched the page.
class TabIndicator : public engine::Component {
public:
    engine::SceneObject* page = nullptr;
    engine::ui::Image* face = nullptr;
    const engine::Sprite* shownSprite = nullptr;
    const engine::Sprite* hiddenSprite = nullptr;

protected:
    void Update() override;
};

}  // namespace game::scene
