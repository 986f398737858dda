#pragma once

#include "engine/Sequence.h"

namespace engine {

class SceneObject;
class World;

// Behaviour attached to a scene object. Callbacks follow the usual game-engine order:
// Awake when the object is first active in the hierarchy (at once when added to an active
// object), OnEnable whenever it becomes active and enabled, Start once before its first Update,
// Update every frame while active and enabled, OnDisable, and OnDestroy when destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject* GetSceneObject() const { return object_; }
    SceneObject& Object() const { return *object_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Runs the sequence at once up to its first wait. It is stopped by StopSequence, and when
    // this component's object is deactivated or destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    // Stops a running sequence of any component; inert handles are ignored.
    static void StopSequence(SequenceHandle handle);
    void StopAllSequences();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base version only notes that the component has no Update of its own: the world then
    // stops calling it (an override must not call it).
    virtual void Update() { hasOwnUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool hasOwnUpdate_ = true;  // until the base Update has run once
    int updateSlot_ = -1;
    int liveSequences_ = 0;
};

}  // namespace engine
