#pragma once

#include <string>

#include "app/scene/ScreenBuilder.h"

namespace engine {
struct Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {
class PlayerProfilePanel;
class PopupMessage;
class RecordItem;
class RecordPanel;
}  // namespace game

namespace game::scene {

// The profile screen: the main player's card (avatar, name field, title with its progress,
// coins, wins, win rate), the avatar picker with the gallery cell, the match history and the
// close button.
class ProfileBuilder : public ScreenBuilder {
public:
    // The longest name a match card shows in full, in characters.
    static constexpr int kNameCharacterLimit = 8;

    ProfileBuilder(const UiKit& kit, UIManager& ui, PopupMessage* popup)
        : ScreenBuilder(kit, ui), popup(popup) {}
    engine::SceneObject* Build(engine::SceneObject* canvas) override;

private:
    void BuildCard(engine::SceneObject* content, PlayerProfilePanel& panel) const;
    void BuildPicker(engine::SceneObject* content, PlayerProfilePanel& panel) const;
    RecordPanel* BuildHistory(engine::SceneObject* content) const;
    // The templates outlive the builder and the art library's hold on the pictures: they keep
    // the pictures themselves.
    static engine::ui::Button* AvatarButton(engine::SceneObject* parent, const std::string& name);
    struct RowPictures {
        const engine::Sprite* defaultIcon = nullptr;
        const engine::Sprite* coin = nullptr;
        const engine::Sprite* score = nullptr;
    };
    static RecordItem* Row(const RowPictures& pictures, engine::SceneObject* parent,
                           const std::string& name);

    PopupMessage* popup;
};

}  // namespace game::scene
