#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Sequence.h"

namespace engine {

class Component;
class SceneObject;

// The scene and its main loop. One world is current at a time (the last one constructed); game
// code reaches it through World::Current(), as it would reach a game engine.
//
// Step(dt) runs one frame: the clock advances; tasks posted from other threads, a picture
// chooser's answer and the BeforeUpdate handlers (input) run; pending Start calls; Update of every
// active, enabled component; due sequences resume; the AfterUpdate handlers run (layout);
// end-of-frame waits resume; deferred destroys happen; a requested scene load happens.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // A new active object, a root of the world or a child of `parent`.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // The first active object with this name (or '/'-separated path from a root), depth first.
    SceneObject* Find(std::string_view nameOrPath) const;
    // The same, inactive objects included.
    SceneObject* FindIncludingInactive(std::string_view nameOrPath) const;

    // Destroys at the end of the current frame (at the end of the next Step when called
    // between frames).
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Destroys at once. Not for an object whose own code is running further up the stack.
    void DestroyImmediate(SceneObject* object);

    void Step(float deltaSeconds);
    // Convenience for tests: steps until `seconds` of game time have passed, in frames of
    // `frameSeconds`.
    void Advance(double seconds, float frameSeconds = 1.f / 60.f);

    Event<>& BeforeUpdate() { return beforeUpdate_; }
    Event<>& AfterUpdate() { return afterUpdate_; }
    // Raised by the platform once a frame is on screen, before the next one starts: for work
    // that need not hold the picture back (writing to storage what changed in the frame). Step
    // never raises it; a world without a platform has no such moment.
    Event<>& FrameShown() { return frameShown_; }

    // Thread-safe: runs `task` on the main thread at the start of the next frame.
    void Post(std::function<void()> task);

    SequenceHandle StartSequence(Component* owner, Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopSequencesOf(Component* owner);
    bool IsSequenceRunning(SequenceHandle handle) const;
    int RunningSequenceCount() const { return runningSequenceCount_; }
    // Seconds (game time) until the earliest running sequence can resume: 0 when one waits for a
    // frame (not an animation frame), a condition or another sequence, or when tasks or first
    // starts are pending; none
    // when no sequence waits. Lets a headless run skip frames in which nothing can happen.
    std::optional<double> SecondsUntilNextWake() const;

    // Scenes: builders by name. LoadScene happens at the end of the frame: every root object
    // not kept with DontDestroyOnLoad is destroyed, then the builder runs.
    void RegisterScene(std::string name, std::function<void(World&)> builder);
    bool LoadScene(const std::string& name);

    std::uint64_t FrameCount() const;
    // Components whose Update the frames call (those without an Update of their own drop out
    // after their first frame).
    int UpdatingComponentCount() const;

private:
    friend class SceneObject;
    friend class Component;

    struct SequenceState {
        std::uint64_t id = 0;
        Sequence::Handle handle;
        Component* owner = nullptr;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    // The sequence of that id that has not finished; null when there is none.
    SequenceState* FindSequence(std::uint64_t id) const;
    void Resume(SequenceState& state);
    void Finish(SequenceState& state);
    bool IsDue(const SequenceState& state) const;
    void RunPostedTasks();
    void RunPendingStarts();
    void RunUpdates();
    void ResumeDueSequences();
    void ResumeEndOfFrameSequences();
    void ProcessDestroyQueue();
    void DestroyNow(SceneObject* object);
    void Compact();

    // Called by SceneObject and Component as their state changes.
    void OnComponentEnabled(Component* component);
    void OnComponentDisabled(Component* component);
    void OnComponentDestroyed(Component* component);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> updatables_;
    bool updatablesDirty_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;

    // In order of id (ids only grow); finished ones stay until Compact, which keeps a few of
    // them for the next sequences to start in.
    std::vector<std::unique_ptr<SequenceState>> sequences_;
    std::vector<std::unique_ptr<SequenceState>> spareSequences_;
    int runningSequenceCount_ = 0;
    std::uint64_t lastSequenceId_ = 0;

    Event<> beforeUpdate_;
    Event<> afterUpdate_;
    Event<> frameShown_;

    mutable std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::map<std::string, std::function<void(World&)>> scenes_;
    std::string pendingScene_;

    World* previous_ = nullptr;
    bool tearingDown_ = false;
};

}  // namespace engine
