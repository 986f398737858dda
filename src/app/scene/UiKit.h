#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class SceneObject;
struct Sprite;
namespace ui {
class Button;
class Dropdown;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game::art {
class ArtLibrary;
}

namespace game::scene {

enum class ButtonLook { Gold, Red, Jade, Ivory };
enum class PanelLook { Parchment, Lacquer };

// Makes the widgets of the screens from the generated pictures. Rectangles are in the parent's
// units from its top-left corner; every object is pivoted on its centre, so scaling it (the
// turn glows and badges pulse) keeps it in place.
class UiKit {
public:
    explicit UiKit(const art::ArtLibrary& art) : art_(art) {}

    const engine::Sprite* Picture(std::string_view name) const;

    // An empty object over the rectangle.
    static engine::SceneObject* Box(engine::SceneObject* parent, std::string name, engine::Rect r);
    // An empty object filling its parent.
    static engine::SceneObject* Fill(engine::SceneObject* parent, std::string name);
    // A screen: the backdrop picture over the whole canvas and a 1080 x 1920 content object,
    // which is returned, scaled to fit the middle of the screen's safe area.
    engine::SceneObject* Screen(engine::SceneObject* canvas, std::string name,
                                engine::SceneObject** root = nullptr) const;
    // An overlay: a full-screen veil that dims what lies below and keeps taps from reaching
    // it, and a 1080 x 1920 content object fitted to the safe area, which is returned.
    static engine::SceneObject* Overlay(engine::SceneObject* canvas, std::string name,
                                        engine::SceneObject** root);

    engine::ui::Image* Image(engine::SceneObject* parent, std::string name,
                             std::string_view picture, engine::Rect r) const;
    // A picture stretched as nine slices (panels, buttons, the casual tag).
    engine::ui::Image* Sliced(engine::SceneObject* parent, std::string name,
                              std::string_view picture, engine::Rect r) const;
    static engine::ui::Image* Rectangle(engine::SceneObject* parent, std::string name,
                                        engine::Rect r, engine::Color color);
    engine::ui::Image* Panel(engine::SceneObject* parent, std::string name, PanelLook look,
                             engine::Rect r) const;
    static engine::ui::Text* Label(
        engine::SceneObject* parent, std::string name, std::string text, engine::Rect r, float size,
        engine::Color color,
        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter, bool bold = false);
    engine::ui::Button* Button(engine::SceneObject* parent, std::string name, std::string label,
                               ButtonLook look, engine::Rect r, float size = 50) const;
    // A toggle drawn as a button that lights up (gold) while on.
    engine::ui::Toggle* ChoiceToggle(engine::SceneObject* parent, std::string name,
                                     std::string label, engine::Rect r) const;
    // A toggle drawn as a box that shows the tea-leaf mark while on.
    engine::ui::Toggle* CheckToggle(engine::SceneObject* parent, std::string name,
                                    engine::Rect r) const;
    // A horizontal slider with a track, a gold fill and a stone as its knob; interactive or
    // a plain progress bar.
    engine::ui::Slider* Slider(engine::SceneObject* parent, std::string name, engine::Rect r,
                               bool interactive) const;
    engine::ui::Dropdown* Dropdown(engine::SceneObject* parent, std::string name,
                                   engine::Rect r) const;
    // A vertical scroll view; returns its content object, as tall as what it holds.
    static engine::SceneObject* VerticalScroll(engine::SceneObject* parent, std::string name,
                                               engine::Rect r);
    // A vertical scroll view over a long wrapped text.
    engine::ui::Text* ScrollText(engine::SceneObject* parent, std::string name, std::string text,
                                 engine::Rect r, float size) const;

private:
    void Slice(engine::ui::Image* image, std::string_view picture) const;
    const art::ArtLibrary& art_;
};

}  // namespace game::scene
