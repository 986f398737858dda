/*
 * Builds the game's scene in a test world and drives it the way a player would. Taps look an
 * object up, lay the scene out, cast a ray at the object's centre and press only if the object or
 * something below it is hit. Sounds are read from the audio recorder, starting at a remembered
 * position, so clearing them erases nothing.
 */
#include "SceneHarness.h"

#include <algorithm>

#include "board/BoardCellView.h"
#include "board/BoardManager.h"
#include "engine/AudioClip.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

SceneHarness::SceneHarness() {
    scene = game::scene::BuildGameScene(world.World());
    world.Step(0);  // first-active steps of the managers
    // Sounds played while the scene came alive are not counted in a test.
    ClearSounds();
}

SceneHarness::~SceneHarness() = default;

void SceneHarness::PassStartupPage() { Advance(2.1); }

// The first part is searched in the whole world, the rest below the object found:
// "GamePanel/Background" looks for Background under GamePanel. Without a slash, substr takes the
// whole name.
engine::SceneObject* SceneHarness::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    engine::SceneObject* first =
        const_cast<TestWorld&>(world).World().FindIncludingInactive(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
}

bool SceneHarness::Shown(std::string_view name) const {
    const engine::SceneObject* object = Find(name);
    return object && object->ActiveInHierarchy();
}

bool SceneHarness::Tap(std::string_view name) { return TapObject(Find(name)); }

bool SceneHarness::TapObject(engine::SceneObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    world.Step(0);  // lay out what was just shown
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    const engine::Vector2 point = object->Transform()->GetWorldRect().Center();
    engine::SceneObject* hit = events->Raycast(point);
    // A hit on a descendant counts, such as a label inside a button.
    if (!hit || (hit != object && !hit->IsDescendantOf(object))) return false;
    events->TapAt(point);
    return true;
}

bool SceneHarness::TapCell(int row, int col) {
    game::BoardCellView* view = scene.board->GetCellView(row, col);
    return view && TapObject(view->GetSceneObject());
}

// A missing object, one without a text and an empty text all give an empty string.
std::string SceneHarness::TextOf(std::string_view name) const {
    const engine::SceneObject* object = Find(name);
    const engine::ui::Text* text =
        object ? object->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    return text ? text->text : std::string();
}

std::vector<std::string> SceneHarness::Sounds() const {
    std::vector<std::string> names;
    const auto records = const_cast<TestWorld&>(world).Audio().RecordsOf(
        engine::RecordingAudioBackend::Action::PlayOneShot);
    for (std::size_t i = soundsFrom; i < records.size(); ++i) {
        // A record without a clip keeps its place as an empty name, so the order and number of
        // sounds stay right.
        names.push_back(records[i].clip ? records[i].clip->name : std::string());
    }
    return names;
}

int SceneHarness::CountSound(std::string_view name) const {
    const auto names = Sounds();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void SceneHarness::ClearSounds() {
    soundsFrom = world.Audio().RecordsOf(engine::RecordingAudioBackend::Action::PlayOneShot).size();
}
