#pragma once

#include "app/scene/BoardGridBuilder.h"
#include "app/scene/ScreenBuilder.h"

namespace game::scene {

// The match screen: back button, mode line with the casual tag and the match clock at the top,
// the opponent's card, the board, the message line with the stone counts, the own card and the
// start, resign and chat buttons.
class MatchScreenBuilder : public ScreenBuilder {
public:
    using ScreenBuilder::ScreenBuilder;
    engine::SceneObject* Build(engine::SceneObject* canvas) override;
    const BoardGridBuilder::Roots& BoardRoots() const { return roots; }
    // The screen's reference-sized content, once built.
    engine::SceneObject* Content() const { return content; }

    static constexpr float kBoardSide = 980;

private:
    void BuildTopBar(engine::SceneObject* content);
    void BuildBottom(engine::SceneObject* content);
    BoardGridBuilder::Roots roots;
    engine::SceneObject* content = nullptr;
};

}  // namespace game::scene
