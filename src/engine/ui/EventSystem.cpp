/*
 * Turns a frame's input into calls on UI handlers. Each enabled system listens to its world's
 * before-update signal, but only the current one consumes the events, in order. Pointer methods
 * settle the layouts, raycast the point and search upwards from the hit object for a component
 * that takes the event. The handlers for press, click, drag, hover and selection are remembered
 * between calls; ForgetHandler clears them when a handler goes, and Usable is checked before they
 * are called, because a callback can disable or remove another handler.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalker.h"

namespace engine::ui {
namespace {

std::vector<EventSystem*>& Instances() {
    static auto* instances = new std::vector<EventSystem*>();  // never freed, see UiBehaviour
    return *instances;
}

EventSystem* g_current = nullptr;

bool Takes(const IUiEventHandler* h, UiEvent kind) {
    return h && (h->HandledEvents() & static_cast<std::uint32_t>(kind)) != 0;
}

// A handler that is not a component has no enabled state, so it counts as usable.
bool Usable(IUiEventHandler* h) {
    if (!h) return false;
    const auto* component = dynamic_cast<const Component*>(h);
    return !component || component->IsActiveAndEnabled();
}

// The nearest active, enabled component at or above `from` that takes `kind`.
IUiEventHandler* FindHandler(SceneObject* from, UiEvent kind) {
    // The search climbs through the parents, so a tap on a label reaches the button that holds it.
    // On one object the first matching component wins, and a null start finds nothing.
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* h = dynamic_cast<IUiEventHandler*>(c.get());
            if (Takes(h, kind) && c->IsActiveAndEnabled()) return h;
        }
    }
    return nullptr;
}

class RaycastVisitor : public detail::CanvasVisitor {
public:
    explicit RaycastVisitor(Vector2 point) : point_(point) {}

    bool Visit(SceneObject& o, const detail::WalkState& state) override {
        if (state.clipped && !state.clip.Contains(point_)) return false;
        const Graphic* g = o.Transform()->Links().graphic;
        if (g && g->Enabled() && g->raycastTarget && state.blocksRaycasts &&
            state.space.ScreenRect().Contains(point_)) {
            // Overwritten without stopping: canvases are walked in drawing order, so the last
            // match is the one drawn on top.
            hit = &o;
        }
        return true;
    }

    SceneObject* hit = nullptr;

private:
    Vector2 point_;
};

PointerEventData MakeData(Vector2 position, Vector2 pressPosition, SceneObject* hit) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition;
    data.hitObject = hit;
    return data;
}

}  // namespace

EventSystem* EventSystem::Current() { return g_current; }

void EventSystem::Awake() {
    Instances().push_back(this);
    // The first system to awake becomes current; when it is destroyed, the oldest one left takes
    // over.
    if (!g_current) g_current = this;
}

void EventSystem::OnEnable() {
    beforeUpdateToken_ =
        Object().GetWorld().BeforeUpdate().Subscribe([this] { ProcessFrameInput(); });
}

void EventSystem::OnDisable() {
    Object().GetWorld().BeforeUpdate().Unsubscribe(beforeUpdateToken_);
    beforeUpdateToken_ = 0;
}

void EventSystem::OnDestroy() {
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (g_current == this) g_current = all.empty() ? nullptr : all.front();
}

void EventSystem::ForgetHandler(const IUiEventHandler* handler) {
    // Any system may hold the handler, not just the current one, so all of them are told.
    for (EventSystem* system : Instances())
        system->Forget(handler);
}

void EventSystem::Forget(const IUiEventHandler* handler) {
    // Every remembered handler has to be in this list, or it would dangle once its component is
    // gone.
    for (IUiEventHandler** slot :
         {&press_, &click_, &drag_, &hover_, &selected_, &scripted_, &lastTap_}) {
        if (*slot == handler) *slot = nullptr;
    }
}

void EventSystem::ProcessFrameInput() {
    // Several systems may be subscribed, so this keeps BeginFrame and the events from being
    // processed more than once per frame.
    if (g_current != this) return;
    Input::BeginFrame();
    const std::vector<InputEvent>& events = Input::FrameEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        switch (e.type) {
            case InputEventType::PointerDown:
                Press(e.position, true);
                break;
            case InputEventType::PointerMove:
                // Only the last of a run of moves matters.
                if (i + 1 < events.size() && events[i + 1].type == InputEventType::PointerMove)
                    break;
                PointerMove(e.position);
                break;
            case InputEventType::PointerUp:
                PointerUp(e.position);
                break;
            case InputEventType::Wheel:
                Wheel(e.position, e.delta);
                break;
            case InputEventType::KeyDown:
                Key(e.key);
                break;
            case InputEventType::Text:
                TextInput(e.text);
                break;
            case InputEventType::KeyUp:
            case InputEventType::FileDrop:
                break;
        }
    }
}

// Relies on layouts that are already up to date; Raycast is the variant that settles them first.
SceneObject* EventSystem::RaycastNow(Vector2 screenPoint) const {
    RaycastVisitor visitor(screenPoint);
    detail::WalkCanvases(Object().GetWorld(), visitor);
    return visitor.hit;
}

SceneObject* EventSystem::Raycast(Vector2 screenPoint) {
    LayoutRebuilder::RunAll(Object().GetWorld());
    return RaycastNow(screenPoint);
}

void EventSystem::UpdateHover(SceneObject* hit, PointerEventData& data) {
    IUiEventHandler* now = FindHandler(hit, UiEvent::PointerEnter);
    // Moving between the children of one control finds the same handler, so it raises neither exit
    // nor enter.
    if (now == hover_) return;
    if (Usable(hover_) && Takes(hover_, UiEvent::PointerExit)) hover_->OnPointerExit(data);
    hover_ = now;
    if (Usable(hover_)) hover_->OnPointerEnter(data);
}

void EventSystem::SetSelected(IUiEventHandler* handler) {
    if (handler == selected_) return;
    IUiEventHandler* old = selected_;
    // Switched before either callback, so both see the new selection. It is read again after
    // OnDeselect, which may have changed or cleared it.
    selected_ = handler;
    if (Usable(old)) old->OnDeselect();
    if (selected_ && Usable(selected_)) selected_->OnSelect();
}

void EventSystem::PointerDown(Vector2 p) { Press(p, false); }

// Tells whether a press landed on something that has only just come under the finger, so that it
// was probably meant for what was there before.
bool EventSystem::IsCarriedOver(SceneObject* hit, Vector2 p) {
    if (!hit) return false;
    // With settleFrames at 3, an object activated in frame 100 ignores platform presses through
    // frame 102.
    if (Time::frameCount - hit->ActivatedFrame() < settleFrames) return true;
    if (!lastTap_ || Time::realtimeSinceStartup - lastTapTime_ > doubleTapSeconds) return false;
    const Vector2 d = p - lastTapPosition_;
    if (std::hypot(d.x, d.y) > doubleTapRadius) return false;
    // Repeated quick taps on one control are deliberate, as on a stepper button.
    if (FindHandler(hit, UiEvent::PointerClick) == lastTap_) return false;  // the same control
    // A deliberate second tap on a neighbour leaves the first control where it was.
    const bool firstStillThere = Usable(lastTap_) && FindHandler(RaycastNow(lastTapPosition_),
                                                                 UiEvent::PointerClick) == lastTap_;
    // True when the first control is gone, unusable or no longer under its tap. For example, the
    // first tap closes a page and the second falls on a button that was behind it.
    return !firstStillThere;
}

void EventSystem::Press(Vector2 p, bool fromPlatform) {
    if (pointerDown_) PointerUp(lastPosition_);  // a release the platform never reported
    LayoutRebuilder::RunAll(Object().GetWorld());
    SceneObject* hit = RaycastNow(p);
    PointerEventData data = MakeData(p, p, hit);
    pointerDown_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = p;
    UpdateHover(hit, data);
    if (fromPlatform && IsCarriedOver(hit, p)) {
        // Held down on nothing: its release clicks nothing either.
        press_ = click_ = drag_ = nullptr;
        // pointerDown_ stays true, so the release takes its normal path but finds no handler to
        // call.
        eligibleForClick_ = false;
        return;
    }
    // A press outside the selected control deselects it before any press handler runs.
    if (selected_ && FindHandler(hit, UiEvent::Select) != selected_) SetSelected(nullptr);

    press_ = FindHandler(hit, UiEvent::PointerDown);
    // Falling back to the click handler gives a drag something to cancel in PointerMove, even if
    // the control takes no PointerDown. That is why the kind is checked again before
    // OnPointerDown.
    if (!press_) press_ = FindHandler(hit, UiEvent::PointerClick);
    click_ = FindHandler(hit, UiEvent::PointerClick);
    drag_ = FindHandler(hit, UiEvent::Drag);
    if (Usable(press_) && Takes(press_, UiEvent::PointerDown)) press_->OnPointerDown(data);
    useDragThreshold_ = true;
    if (Usable(drag_)) {
        data.useDragThreshold = true;
        drag_->OnInitializePotentialDrag(data);
        // The handler may clear the flag in the data, and its drag then starts with the first
        // move, however short.
        useDragThreshold_ = data.useDragThreshold;
    }
}

void EventSystem::PointerMove(Vector2 p) {
    LayoutRebuilder::RunAll(Object().GetWorld());
    SceneObject* hit = RaycastNow(p);
    PointerEventData data = MakeData(p, pressPosition_, hit);
    // The delta needs the previous position, so it is taken before lastPosition_ is overwritten.
    data.delta = p - lastPosition_;
    lastPosition_ = p;
    UpdateHover(hit, data);
    if (!pointerDown_ || !drag_) return;
    if (!dragging_) {
        const Vector2 d = p - pressPosition_;
        // With a threshold of 10, a move from (0, 0) to (6, 8) covers exactly 10 and starts the
        // drag.
        if (useDragThreshold_ && std::hypot(d.x, d.y) < dragThreshold) return;
        dragging_ = true;
        data.dragging = true;
        if (Usable(drag_) && Takes(drag_, UiEvent::BeginDrag)) drag_->OnBeginDrag(data);
        // When another handler takes the drag, such as a scroll view around a button, the pressed
        // control gets its release now and loses its click. A control that handles both keeps its
        // click.
        if (press_ && press_ != drag_) {
            if (Usable(press_) && Takes(press_, UiEvent::PointerUp)) press_->OnPointerUp(data);
            press_ = nullptr;
            eligibleForClick_ = false;
        }
    }
    data.dragging = true;
    // The move that begins a drag also delivers its first OnDrag.
    if (Usable(drag_)) drag_->OnDrag(data);
}

void EventSystem::PointerUp(Vector2 p) {
    LayoutRebuilder::RunAll(Object().GetWorld());
    SceneObject* hit = RaycastNow(p);
    PointerEventData data = MakeData(p, pressPosition_, hit);
    data.delta = p - lastPosition_;
    lastPosition_ = p;
    // A release without a press only refreshes the hover.
    if (!pointerDown_) {
        UpdateHover(hit, data);
        return;
    }
    pointerDown_ = false;
    IUiEventHandler* releasedOn = FindHandler(hit, UiEvent::PointerClick);
    if (Usable(press_) && Takes(press_, UiEvent::PointerUp)) press_->OnPointerUp(data);
    // A click needs the release to find the same click handler as the press, though the object hit
    // may be a different child of it.
    if (eligibleForClick_ && click_ && releasedOn == click_ && Usable(click_)) {
        // Recorded before the callback, so if the control is destroyed there, Forget can still
        // clear lastTap_.
        lastTap_ = click_;
        lastTapPosition_ = p;
        lastTapTime_ = Time::realtimeSinceStartup;
        click_->OnPointerClick(data);
    }
    // The drag ends after release and click, and its handler is checked again since either may
    // have disabled it.
    if (dragging_ && Usable(drag_) && Takes(drag_, UiEvent::EndDrag)) {
        data.dragging = true;
        drag_->OnEndDrag(data);
    }
    press_ = click_ = drag_ = nullptr;
    dragging_ = false;
    // A finger that leaves the screen leaves nothing highlighted.
    UpdateHover(nullptr, data);
}

void EventSystem::Wheel(Vector2 p, Vector2 notches) {
    LayoutRebuilder::RunAll(Object().GetWorld());
    SceneObject* hit = RaycastNow(p);
    PointerEventData data = MakeData(p, p, hit);
    data.scrollDelta = notches;
    // The notches go to the nearest scroll handler above the hit object; hover and press state
    // stay untouched.
    if (IUiEventHandler* h = FindHandler(hit, UiEvent::Scroll)) h->OnScroll(data);
}

void EventSystem::Key(KeyCode key) {
    // Keys follow the selection and not the pointer, and are dropped when nothing usable is
    // selected.
    if (Usable(selected_)) selected_->OnKey(key);
}

void EventSystem::TextInput(std::string_view utf8) {
    if (Usable(selected_)) selected_->OnText(utf8);
}

void EventSystem::TapAt(Vector2 screenPoint) {
    // Going through PointerDown skips the carried-over check, so a scripted tap works on an object
    // activated in the same frame.
    PointerDown(screenPoint);
    PointerUp(screenPoint);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    // Fewer than one step counts as one. Four steps from 0 to 100 move to 25, 50, 75 and 100, so
    // the last move always reaches the end point.
    const int n = std::max(1, steps);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        PointerMove(from + (to - from) * t);
    }
    PointerUp(to);
}

// Clicks without a raycast, so it also works on a target that is covered or clipped. Returns false
// for an inactive or dying target, or when nothing at or above it takes clicks.
bool EventSystem::Click(SceneObject* target) {
    if (!target || !target->ActiveInHierarchy() || target->IsDestroyQueued()) return false;
    LayoutRebuilder::RunAll(Object().GetWorld());
    // Kept in a member so that Forget can clear it if one of the callbacks destroys the handler;
    // each later call then checks it again.
    scripted_ = FindHandler(target, UiEvent::PointerClick);
    if (!scripted_) return false;
    const Vector2 center = target->Transform()->GetWorldRect().Center();
    PointerEventData data = MakeData(center, center, target);
    if (selected_ && FindHandler(target, UiEvent::Select) != selected_) SetSelected(nullptr);
    if (Usable(scripted_) && Takes(scripted_, UiEvent::PointerDown)) scripted_->OnPointerDown(data);
    if (Usable(scripted_) && Takes(scripted_, UiEvent::PointerUp)) scripted_->OnPointerUp(data);
    if (Usable(scripted_)) scripted_->OnPointerClick(data);
    scripted_ = nullptr;
    return true;
}

}  // namespace engine::ui
