#pragma once

namespace engine {
class SceneObject;
}

namespace game {
class ResumePrompt;
class StartupPage;
}  // namespace game

namespace game::scene {

class UiKit;

// The prompt over the main menu that offers to continue an unfinished match: an overlay with a
// parchment panel, the match's description and two buttons. Built hidden.
class ResumePromptBuilder {
public:
    explicit ResumePromptBuilder(const UiKit& kit) : kit(kit) {}

    ResumePrompt* Build(engine::SceneObject* canvas, StartupPage* startupPage) const;

private:
    const UiKit& kit;
};

}  // namespace game::scene
