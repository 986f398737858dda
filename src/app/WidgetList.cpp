/*
 * Builds the game scene without a window and prints the names found in it. Print first sets the
 * log level, screen size and preference store through static engine calls, which it does not put
 * back, then builds the scene, steps it once and walks the canvas's children. ListControls
 * recurses depth first, and KindOf decides which objects get a line.
 */
#include "app/WidgetList.h"

#include <memory>
#include <ostream>
#include <string>

#include "app/scene/GameScene.h"
#include "board/BoardCellView.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsBackend.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace app {

namespace {

// Selectable is the catch-all and must be tested last, or an object that also has a Toggle could
// read as "button". Null means the object gets no line.
const char* KindOf(const engine::SceneObject& object) {
    if (object.GetComponent<engine::ui::Toggle>()) return "toggle";
    if (object.GetComponent<engine::ui::Slider>()) return "slider";
    if (object.GetComponent<engine::ui::Dropdown>()) return "dropdown";
    if (object.GetComponent<engine::ui::Selectable>()) return "button";
    return nullptr;
}

void ListControls(const engine::SceneObject& object, const std::string& screen, std::ostream& out) {
    // Returning here skips the cell's whole subtree, not just its own line.
    if (object.GetComponent<game::BoardCellView>()) return;
    if (const char* kind = KindOf(object))
        out << object.Name() << "  " << kind << "  " << screen << "\n";
    for (const auto& child : object.Children())
        ListControls(*child, screen, out);
}

}  // namespace

int WidgetList::Print(std::ostream& out) {
    // The scene as the game builds it, on the reference screen, with nothing stored.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Screen::SetSize(1080, 1920);
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    auto world = std::make_unique<engine::World>();
    const game::scene::GameScene scene = game::scene::BuildGameScene(*world);
    world->Step(0);
    out << "# NAME  KIND  SCREEN (tap NAME, wait-until-shown NAME; A/B is B below A;\n"
           "# board cells: tap-cell ROW COL, counted from 0 at the top left)\n";
    for (const auto& screen : scene.canvas->Children()) {
        out << screen->Name() << "  screen  -\n";
        ListControls(*screen, screen->Name(), out);
    }
    return 0;
}

}  // namespace app
