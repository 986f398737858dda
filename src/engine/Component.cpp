/*
 * Switches components on and off and passes their sequences to the world that runs them.
 * enableCalled_ pairs the callbacks, so OnDisable runs here only after an OnEnable.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored even when no callback may run yet, as on an inactive object or before
    // Awake.
    if (!object_ || !object_->ActiveInHierarchy() || !awoken_ || destroyed_) return;
    World& world = object_->GetWorld();
    if (enabled && !enableCalled_ && !object_->IsDestroyQueued()) {
        // Set before the callback, so an OnEnable that disables its own component still reaches
        // the OnDisable branch.
        enableCalled_ = true;
        world.OnComponentEnabled(this);
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        world.OnComponentDisabled(this);
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy() && !destroyed_;
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!object_ || !object_->ActiveInHierarchy() || destroyed_) {
        Log::Warning("[Sequence] cannot start a sequence on an inactive or destroyed object '" +
                     (object_ ? object_->Name() : std::string("?")) + "'");
        return {};
    }
    return object_->GetWorld().StartSequence(this, std::move(sequence));
}

// Being static, this has no object to ask for its world and uses the current one; without a world
// it does nothing.
void Component::StopSequence(SequenceHandle handle) {
    if (World* world = World::Current()) world->StopSequence(handle);
}

void Component::StopAllSequences() {
    if (object_ && liveSequences_ > 0) object_->GetWorld().StopSequencesOf(this);
}

bool SequenceHandle::IsRunning() const {
    const World* world = World::Current();
    return world && world->IsSequenceRunning(*this);
}

}  // namespace engine
