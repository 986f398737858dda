#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/KeyCode.h"
#include "engine/ui/IUiEventHandler.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// Delivers input to the widgets. At the start of every frame it takes the events the platform
// queued on Input and dispatches them in order. A pointer event goes to the topmost raycast
// target under the pointer (drawing order; active objects only; CanvasGroups that do not block
// raycasts and masks that clip the point let it through) and from there to the nearest handler
// up the parent chain. A click is a press and a release on the same handler without a drag in
// between; a drag that starts on a control inside a scroll view moves the view and cancels the
// press. Keys and typed text go to the selected handler (a focused input field).
//
// A press from the platform that did not begin on the screen under it is ignored: one on a
// control that appeared in this frame or the one before (the player could not have seen it yet),
// and the second tap of a double tap whose first tap made its control go away (a double tap on
// a button that opens another screen never acts on that screen).
//
// The first Canvas of a world creates one; the dispatch methods below act at once, for tests
// and scripted taps, without those two checks.
class EventSystem : public Component {
public:
    static EventSystem* Current();

    // Screen pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10;
    // Frames a control must have been shown before a press from the platform reaches it.
    int settleFrames = 2;
    // How long after a tap, and how near it, a press counts as the second tap of a double tap.
    float doubleTapSeconds = 0.5f;
    float doubleTapRadius = 40;

    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);
    void Wheel(Vector2 screenPoint, Vector2 notches);
    void Key(KeyCode key);
    void TextInput(std::string_view utf8);

    // A press and a release at one point.
    void TapAt(Vector2 screenPoint);
    // Presses and releases the nearest click handler at or above `target` directly, wherever it
    // is on screen; the handler still ignores it when not interactable. False when `target` is
    // inactive or nothing there takes clicks.
    bool Click(SceneObject* target);
    // A press, moves in `steps` steps and a release.
    void Drag(Vector2 from, Vector2 to, int steps = 8);

    // The topmost raycast target under the point, or none.
    SceneObject* Raycast(Vector2 screenPoint);

    IUiEventHandler* Selected() const { return selected_; }
    void SetSelected(IUiEventHandler* handler);
    // True while a text field has the keyboard (the platform then starts text input).
    bool WantsTextInput() const { return selected_ != nullptr; }

    // Drops every reference to a handler that is going away.
    static void ForgetHandler(const IUiEventHandler* handler);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ProcessFrameInput();
    void Press(Vector2 screenPoint, bool fromPlatform);
    // The press did not begin on the screen now under it (see the class comment).
    bool IsCarriedOver(SceneObject* hit, Vector2 screenPoint);
    SceneObject* RaycastNow(Vector2 screenPoint) const;
    void UpdateHover(SceneObject* hit, PointerEventData& data);
    void Forget(const IUiEventHandler* handler);

    EventToken beforeUpdateToken_ = 0;
    IUiEventHandler* press_ = nullptr;
    IUiEventHandler* click_ = nullptr;
    IUiEventHandler* drag_ = nullptr;
    IUiEventHandler* hover_ = nullptr;
    IUiEventHandler* selected_ = nullptr;
    IUiEventHandler* scripted_ = nullptr;
    bool pointerDown_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool useDragThreshold_ = true;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    // The last click delivered, for telling the second tap of a double tap.
    IUiEventHandler* lastTap_ = nullptr;
    Vector2 lastTapPosition_;
    double lastTapTime_ = 0;
};

}  // namespace engine::ui
