#pragma once

#include "app/scene/ScreenBuilder.h"

namespace game {
class ChatPanel;
}

namespace game::scene {

// Quick chat: the social panel over the match screen (a phrase page in a scroll view, an emoji
// page, the balance and the prices) and the chat bubble by Black's card on the match screen,
// where sent phrases and emoji show. The popup is handed to the panel by the scene.
class ChatBuilder : public ScreenBuilder {
public:
    // `matchContent`: the match screen's content, built first; the bubble and the controller go
    // there, so that the controller follows the wallet while a match is shown.
    ChatBuilder(const UiKit& kit, UIManager& ui, engine::SceneObject* matchContent)
        : ScreenBuilder(kit, ui), matchContent(matchContent) {}
    // Returns the social panel's root.
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
    ChatPanel* Panel() const { return panel; }

private:
    void BuildBubble();
    void BuildPhrasePage(engine::SceneObject* box);
    void BuildEmojiPage(engine::SceneObject* box);

    engine::SceneObject* matchContent;
    ChatPanel* panel = nullptr;
};

}  // namespace game::scene
