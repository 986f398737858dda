#pragma once

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace game::ads {

// The ad managers are one per process: the first to wake registers itself as the instance (as a
// root kept across scene loads when `kept`); a later one destroys its own object. True for the
// instance.
template <typename T>
bool ClaimAdInstance(T*& instance, T* self, bool kept) {
    engine::SceneObject* object = self->GetSceneObject();
    if (instance && instance != self) {
        object->GetWorld().Destroy(object);
        return false;
    }
    instance = self;
    if (kept) {
        object->SetParent(nullptr);
        object->DontDestroyOnLoad();
    }
    return true;
}

}  // namespace game::ads
