#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/scene/GameScene.h"
#include "support/TestWorld.h"

namespace engine {
class SceneObject;
}

// The real scene of the game, built headless in the test world on a 1080 x 1920 screen. Tests
// tap widgets where a finger would (the tap must land on the widget, not on something above
// it), step frames and read widgets, sounds and preferences.
class SceneHarness {
public:
    SceneHarness();
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    TestWorld& World() { return world; }
    const game::scene::GameScene& Scene() const { return scene; }
    game::UIManager& Ui() const { return *scene.ui; }
    game::GameManager& Game() const { return *scene.game; }
    game::BoardManager& Board() const { return *scene.board; }
    game::GameSettings& Settings() const { return *scene.settings; }

    void Step(float seconds = 1.f / 60.f) { world.Step(seconds); }
    void Advance(double seconds, float frameSeconds = 1.f / 60.f) {
        world.Advance(seconds, frameSeconds);
    }
    // Past the start-up page to the main menu.
    void PassStartupPage();

    // The object of that name, shown or not; "A/B/C" is the path B/C below the first A.
    engine::SceneObject* Find(std::string_view name) const;
    bool Shown(std::string_view name) const;
    // A tap on the middle of the object; false (and no tap) when the object is not shown or
    // another widget lies on top of it there.
    bool Tap(std::string_view name);
    bool TapObject(engine::SceneObject* object);
    // A tap on a board cell of the grid in use.
    bool TapCell(int row, int col);
    // The text of the named text widget (or of the first text below the named object).
    std::string TextOf(std::string_view name) const;

    // Names of the effects played since the last ClearSounds, in order.
    std::vector<std::string> Sounds() const;
    int CountSound(std::string_view name) const;
    void ClearSounds();

private:
    TestWorld world;
    game::scene::GameScene scene;
    std::size_t soundsFrom = 0;
};
