#include "engine/ui/UiBehaviour.h"

#include <vector>

#include "engine/SceneObject.h"

namespace engine::ui {
namespace {

// Never freed: widgets of a world that outlives static destruction still unregister safely.
std::vector<UiBehaviour*>& Watchers() {
    static auto* watchers = new std::vector<UiBehaviour*>();
    return *watchers;
}

}  // namespace

UiBehaviour::~UiBehaviour() {
    auto& watchers = Watchers();
    if (watchSlot_ >= 0) {
        UiBehaviour* last = watchers.back();
        watchers[watchSlot_] = last;
        last->watchSlot_ = watchSlot_;
        watchers.pop_back();
        watchSlot_ = -1;
    }
    // Index loop: a watcher may not add or remove watchers here, but the vector is re-read.
    for (std::size_t i = 0; i < watchers.size(); ++i)
        watchers[i]->ForgetReference(this);
}

RectTransform* UiBehaviour::GetRectTransform() const {
    return GetSceneObject() ? GetSceneObject()->Transform() : nullptr;
}

void UiBehaviour::WatchReferences() {
    if (watchSlot_ >= 0) return;
    auto& watchers = Watchers();
    watchSlot_ = static_cast<int>(watchers.size());
    watchers.push_back(this);
}

void UiBehaviour::ForgetReference(const Component*) {}

}  // namespace engine::ui
