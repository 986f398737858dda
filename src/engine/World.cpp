/*
 * Runs the frame loop of a scene: Step advances the clock, runs posted tasks, starts and updates
 * components, resumes coroutines and frees what was queued for destruction. Objects form an owning
 * tree under roots_, while updating components and sequences also sit in flat lists. Callbacks may
 * change those lists during a loop, so entries are nulled or flagged and the lists shrink only in
 * Compact. A waiting coroutine keeps a WaitCondition in its promise, which IsDue tests once a
 * frame.
 */
#include "engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Gallery.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A timed wait ends in the first frame that reaches its time to within this much: a clock moved
// on in one long step (a headless run skipping idle frames) then ends it in the same frame as one
// moved frame by frame, whatever the rounding of the two sums of frame times.
constexpr double WAIT_TOLERANCE_SECONDS = 1e-4;
// Finished sequence records kept for reuse: more than run at once in a match.
constexpr std::size_t MAX_SPARE_SEQUENCES = 64;

// The world constructed last. Each world keeps the one before it in previous_ and puts it back
// when destroyed, so nested worlds must go in reverse order of creation.
World* g_current = nullptr;

}  // namespace

namespace detail {
// The deadline is fixed when the wait is made: at time 12.0 a wait of 0.5 seconds is due at 12.5,
// on the game clock or the real one depending on the kind.
WaitAwaiter MakeTimedWait(WaitKind kind, double seconds) {
    WaitCondition c;
    c.kind = kind;
    c.until = (kind == WaitKind::RealSeconds ? Time::realtimeSinceStartup : Time::time) + seconds;
    c.frame = Time::frameCount;
    return {std::move(c)};
}
}  // namespace detail

// The frame number alone makes this due: made in frame 7, it resumes in frame 8.
detail::WaitAwaiter NextFrame() {
    WaitCondition c;
    c.kind = WaitKind::NextFrame;
    c.frame = Time::frameCount;
    return {std::move(c)};
}

// Due at the same moment as NextFrame, but SecondsUntilNextWake passes over it, so a sequence that
// only animates does not count as a reason to wake.
detail::WaitAwaiter AnimationFrame() {
    WaitCondition c;
    c.kind = WaitKind::AnimationFrame;
    c.frame = Time::frameCount;
    return {std::move(c)};
}

// IsDue refuses this kind; ResumeEndOfFrameSequences resumes it, in the same frame if the wait
// began before that pass.
detail::WaitAwaiter EndOfFrame() {
    WaitCondition c;
    c.kind = WaitKind::EndOfFrame;
    c.frame = Time::frameCount;
    return {std::move(c)};
}

// The predicate is first tested in the following frame, even if it already holds now. An empty one
// counts as met.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitKind::Until;
    c.predicate = std::move(predicate);
    c.frame = Time::frameCount;
    return {std::move(c)};
}

// Sequences are remembered by id, not by pointer, so waiting for one that has finished and been
// recycled simply ends in the next frame.
detail::WaitAwaiter WaitFor(SequenceHandle other) {
    WaitCondition c;
    c.kind = WaitKind::Sequence;
    c.sequence = other.id;
    c.frame = Time::frameCount;
    return {std::move(c)};
}

// The clock is shared by all worlds, so creating a nested one also resets the time the outer one
// sees.
World::World() : previous_(g_current) {
    g_current = this;
    Time::Reset();
}

World::~World() {
    tearingDown_ = true;
    // DestroyNow takes the object out of roots_, and the list is tested again each time, so roots
    // created by OnDestroy callbacks are destroyed as well.
    while (!roots_.empty())
        DestroyNow(roots_.back().get());
    // Sequences without an owner are not stopped with any component. Their coroutine frames hang
    // on raw handles and would leak without this.
    for (auto& state : sequences_) {
        if (!state->finished && state->handle) state->handle.destroy();
    }
    g_current = previous_ == this ? nullptr : previous_;
}

World* World::Current() { return g_current; }

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // The tree owns the object; the raw pointer handed out is valid until the object is destroyed.
    SceneObject* raw = object.get();
    raw->parent_ = parent;
    // An object made under an inactive parent starts inactive, and a root starts active.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    raw->activatedFrame_ = Time::frameCount;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return raw;
}

namespace {

// Searches depth first, each object before its children. One that is queued for destruction, or
// inactive when those are not wanted, is skipped with its whole subtree.
SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name,
                    bool includeInactive) {
    for (const auto& o : list) {
        if (o->IsDestroyQueued() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        if (o->Name() == name) return o.get();
        if (SceneObject* found = FindIn(o->Children(), name, includeInactive)) return found;
    }
    return nullptr;
}

// A name without a slash is looked for at any depth. With a slash the first part must name a root:
// "UI/Panel/Title" asks each root called UI for "Panel/Title".
SceneObject* FindPath(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view path,
                      bool includeInactive) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return FindIn(roots, path, includeInactive);
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != first || root->IsDestroyQueued()) continue;
        SceneObject* found = root->Find(path.substr(slash + 1));
        // Roots may share a name, so a miss under one goes on to the next.
        if (found && (includeInactive || found->ActiveInHierarchy())) return found;
    }
    return nullptr;
}

}  // namespace

SceneObject* World::Find(std::string_view nameOrPath) const {
    return FindPath(roots_, nameOrPath, false);
}

SceneObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindPath(roots_, nameOrPath, true);
}

// Only queues the object, which stays alive until ProcessDestroyQueue runs near the end of Step.
// The flag keeps it from being queued twice.
void World::Destroy(SceneObject* object) {
    if (!object || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    // The object keeps a separate pointer to its transform, which would dangle if the component
    // were freed alone.
    if (component == static_cast<Component*>(component->object_->transform_)) {
        Log::Warning("[World.Destroy] a RectTransform cannot be removed from its object");
        return;
    }
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    // Queue entries inside the subtree are removed while the parent links can still be followed.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [object](SceneObject* queued) {
                                           return queued == object ||
                                                  queued->IsDescendantOf(object);
                                       }),
                        destroyQueue_.end());
    DestroyNow(object);
}

void World::DestroyNow(SceneObject* object) {
    // Disable first (OnDisable for everything that was enabled), then OnDestroy, then free.
    if (object->activeInHierarchy_) {
        // SetActive(false) changes the object's own flag, so it is put back and the OnDestroy
        // callbacks still read the setting it had.
        const bool wasSelf = object->activeSelf_;
        object->SetActive(false);
        object->activeSelf_ = wasSelf;
    }
    // Collected before any OnDestroy runs, parents ahead of children. The list grows while it is
    // walked, hence the index.
    std::vector<SceneObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (const auto& child : subtree[i]->children_)
            subtree.push_back(child.get());
    }
    for (SceneObject* o : subtree) {
        o->destroyQueued_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            c->StopAllSequences();
            // destroyed_ is set before OnDestroy runs, so a nested destruction skips this
            // component. One that was never awoken gets no OnDestroy.
            const bool awoken = c->awoken_;
            c->destroyed_ = true;
            if (awoken) c->OnDestroy();
            OnComponentDestroyed(c);
        }
    }
    // Components queued for removal on these objects go with them.
    componentDestroyQueue_.erase(
        std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                       [&](Component* c) {
                           return c->object_ == object || c->object_->IsDescendantOf(object);
                       }),
        componentDestroyQueue_.end());
    // Objects of this subtree that the callbacks above queued for destruction go with it.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](SceneObject* queued) {
                                           return std::find(subtree.begin(), subtree.end(),
                                                            queued) != subtree.end();
                                       }),
                        destroyQueue_.end());
    // Both queues are cleaned above because their entries point into the subtree. Detaching hands
    // over ownership, and the reset frees the object with its children.
    std::unique_ptr<SceneObject> owned = object->DetachFromParent();
    owned.reset();
}

void World::ProcessDestroyQueue() {
    // Callbacks may queue more, so this repeats until both queues stay empty, all in the same
    // frame.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<Component*> components;
        // Swapped out first, so what callbacks queue goes into an emptied list and does not
        // disturb this loop.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            SceneObject* o = c->object_;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                OnComponentDisabled(c);
                c->OnDisable();
            }
            c->StopAllSequences();
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            OnComponentDestroyed(c);
            auto& list = o->components_;
            // Erasing the owning pointer frees the component, so `c` must not be used after this.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](auto& owned) { return owned.get() == c; }),
                       list.end());
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyQueue_);
        const std::unordered_set<SceneObject*> queued(objects.begin(), objects.end());
        std::vector<SceneObject*> tops;
        // Keeps only the topmost queued objects. With a panel and its button both queued, the
        // button goes with the panel; destroying it separately would follow a freed pointer.
        for (SceneObject* o : objects) {
            bool underQueued = false;
            for (SceneObject* p = o->parent_; p && !underQueued; p = p->parent_) {
                underQueued = queued.count(p) > 0;
            }
            if (!underQueued) tops.push_back(o);
        }
        for (SceneObject* o : tops)
            DestroyNow(o);
    }
}

void World::OnComponentEnabled(Component* component) {
    // updateSlot_ is the component's index in updatables_, or -1 when it is not listed, so
    // disabling needs no search.
    if (component->updateSlot_ < 0 && component->hasOwnUpdate_) {
        component->updateSlot_ = static_cast<int>(updatables_.size());
        updatables_.push_back(component);
    }
    // startQueued_ keeps a single entry however often the component is enabled before its Start,
    // and started_ keeps it from being queued again afterwards.
    if (!component->started_ && !component->startQueued_) {
        component->startQueued_ = true;
        pendingStarts_.push_back(component);
    }
}

void World::OnComponentDisabled(Component* component) {
    if (component->updateSlot_ >= 0) {
        // Nulled and not erased, since RunUpdates may be walking the list and the other components
        // rely on their indexes.
        updatables_[component->updateSlot_] = nullptr;
        component->updateSlot_ = -1;
        updatablesDirty_ = true;
    }
}

void World::OnComponentDestroyed(Component* component) {
    OnComponentDisabled(component);
    if (component->liveSequences_ > 0) {
        // Only sequences stopped from inside themselves are left; they must not touch the
        // component once they suspend.
        for (auto& state : sequences_) {
            // Without this, Finish would later count down liveSequences_ on a component that has
            // been freed.
            if (state->owner == component) state->owner = nullptr;
        }
        component->liveSequences_ = 0;
    }
    if (component->startQueued_) {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), component,
                     static_cast<Component*>(nullptr));
        component->startQueued_ = false;
    }
}

// The lock lets other threads hand over work, which then runs on the thread that calls Step.
void World::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(task));
}

void World::RunPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // Tasks run after the lock is released, so a task can call Post without deadlock; what it
        // posts waits for the next frame.
        std::lock_guard<std::mutex> lock(postedMutex_);
        tasks.swap(posted_);
    }
    for (auto& task : tasks)
        task();
}

void World::RunPendingStarts() {
    std::vector<Component*> pending;
    // A component first enabled by one of the Starts below lands in the emptied list, so its own
    // Start comes in the next frame.
    pending.swap(pendingStarts_);
    for (Component* c : pending) {
        if (!c) continue;
        // Cleared before the checks, so OnComponentEnabled can queue a component that is skipped
        // here.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_) continue;
        if (!c->IsActiveAndEnabled() || c->object_->destroyQueued_)
            continue;  // re-queued on enable
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates() {
    // Components enabled during the loop are appended past `count` and wait for the next frame.
    // The vector may reallocate meanwhile, hence indexes.
    const std::size_t count = updatables_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updatables_[i];
        if (!c || !c->started_) continue;
        c->Update();
        // A component without an Update of its own is called once, then no more.
        if (!c->hasOwnUpdate_ && updatables_[i] == c) {
            updatables_[i] = nullptr;
            c->updateSlot_ = -1;
            updatablesDirty_ = true;
        }
    }
}

void World::Compact() {
    if (updatablesDirty_) {
        std::size_t out = 0;
        // Closes the gaps in order and updates each index: with A, null, B the slot of B goes from
        // 2 to 1.
        for (Component* c : updatables_) {
            if (!c) continue;
            c->updateSlot_ = static_cast<int>(out);
            updatables_[out++] = c;
        }
        updatables_.resize(out);
        updatablesDirty_ = false;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        std::unique_ptr<SequenceState>& state = sequences_[i];
        // Finished records are cleared and kept for reuse up to the limit; beyond it they are
        // freed when their slot is overwritten or cut off by the resize.
        if (state->finished && !state->running) {
            if (spareSequences_.size() < MAX_SPARE_SEQUENCES) {
                *state = SequenceState{};
                spareSequences_.push_back(std::move(state));
            }
            continue;
        }
        // Survivors keep their order, so ids stay ascending as the binary search in FindSequence
        // needs.
        if (kept != i) sequences_[kept] = std::move(state);
        ++kept;
    }
    sequences_.resize(kept);
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr),
                         pendingStarts_.end());
}

SequenceHandle World::StartSequence(Component* owner, Sequence sequence) {
    // Release hands over the coroutine, so from here the world has to destroy it.
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    std::unique_ptr<SequenceState> state;
    if (spareSequences_.empty()) {
        state = std::make_unique<SequenceState>();
    } else {
        state = std::move(spareSequences_.back());
        spareSequences_.pop_back();
    }
    // Ids only grow and records are appended, which keeps sequences_ sorted, recycled records
    // included.
    state->id = ++lastSequenceId_;
    state->handle = handle;
    state->owner = owner;
    // The record's address stays put while sequences_ grows, which matters because the resumed
    // code may start more sequences.
    SequenceState* raw = state.get();
    sequences_.push_back(std::move(state));
    ++runningSequenceCount_;
    if (owner) ++owner->liveSequences_;
    const SequenceHandle result{raw->id};
    // The body runs at once up to its first suspension, so the returned handle may already belong
    // to a finished sequence.
    Resume(*raw);
    return result;
}

void World::Resume(SequenceState& state) {
    // Tells StopSequence that the coroutine is on the stack, where destroying it would be
    // undefined behaviour.
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Rethrown only to get at its message. The exception ends this one sequence and does not reach
    // the caller.
    if (state.handle.promise().error) {
        try {
            std::rethrow_exception(state.handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Sequence] stopped by an exception: ") + e.what());
        } catch (...) {
            Log::Error("[Sequence] stopped by an exception");
        }
        Finish(state);
        return;
    }
    if (state.handle.done() || state.stopRequested) Finish(state);
}

void World::Finish(SequenceState& state) {
    // Never called while the coroutine is on the stack: a sequence stopped from inside itself is
    // only flagged, and freed by Resume once it suspends.
    if (state.finished) return;
    // Set before destroy, which runs destructors of the coroutine's locals: if one stops this
    // sequence again, FindSequence no longer finds it. The record itself stays in the list until
    // Compact.
    state.finished = true;
    --runningSequenceCount_;
    if (state.owner) --state.owner->liveSequences_;
    state.handle.destroy();
    state.handle = {};
}

// Binary search by id; a finished sequence counts as absent. With ids 3, 5 and 8, a search for 6
// lands on 8 and gives null.
World::SequenceState* World::FindSequence(std::uint64_t id) const {
    const auto it = std::lower_bound(
        sequences_.begin(), sequences_.end(), id,
        [](const std::unique_ptr<SequenceState>& s, std::uint64_t value) { return s->id < value; });
    if (it == sequences_.end() || (*it)->id != id || (*it)->finished) return nullptr;
    return it->get();
}

void World::StopSequence(SequenceHandle handle) {
    SequenceState* found = FindSequence(handle.id);
    if (!found) return;
    SequenceState& state = *found;
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    Finish(state);
}

void World::StopSequencesOf(Component* owner) {
    // Stops early once the owner has none left. A sequence that is running now is only flagged, so
    // the count can stay above 0, which OnComponentDestroyed deals with.
    for (std::size_t i = 0; i < sequences_.size() && owner->liveSequences_ > 0; ++i) {
        SequenceState& state = *sequences_[i];
        if (state.owner == owner && !state.finished) StopSequence({state.id});
    }
}

bool World::IsSequenceRunning(SequenceHandle handle) const {
    const SequenceState* state = FindSequence(handle.id);
    // A sequence stopped from inside itself counts as not running at once, although its frame
    // lives until it suspends.
    return state && !state->stopRequested;
}

bool World::IsDue(const SequenceState& state) const {
    const WaitCondition& wait = state.handle.promise().wait;
    if (wait.kind == WaitKind::EndOfFrame) return false;
    // Nothing resumes in the frame its wait began, so even a wait of 0 seconds takes one frame.
    if (Time::frameCount <= wait.frame) return false;
    switch (wait.kind) {
        case WaitKind::GameSeconds:
            // With a deadline of 2.0, a clock at 1.99995 is due and one at 1.9998 is not.
            return Time::time >= wait.until - WAIT_TOLERANCE_SECONDS;
        case WaitKind::RealSeconds:
            return Time::realtimeSinceStartup >= wait.until - WAIT_TOLERANCE_SECONDS;
        case WaitKind::Until:
            return !wait.predicate || wait.predicate();
        case WaitKind::Sequence:
            return FindSequence(wait.sequence) == nullptr;
        // NextFrame and AnimationFrame need no more than the frame test above.
        default:
            return true;
    }
}

int World::UpdatingComponentCount() const {
    return static_cast<int>(
        std::count_if(updatables_.begin(), updatables_.end(), [](Component* c) { return c; }));
}

// Gives the game seconds until the earliest wait may end, 0 when work is already pending, and
// nullopt when no sequence waits for more than animation frames. Component updates are not
// considered.
std::optional<double> World::SecondsUntilNextWake() const {
    if (!pendingStarts_.empty()) return 0.0;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (!posted_.empty()) return 0.0;
    }
    std::optional<double> earliest;
    for (const auto& state : sequences_) {
        if (state->finished || state->running || state->stopRequested) continue;
        const WaitCondition& wait = state->handle.promise().wait;
        if (wait.kind == WaitKind::AnimationFrame) continue;
        // Waits without a deadline stay at 0, since they have to be looked at in every frame.
        double seconds = 0;
        if (wait.kind == WaitKind::GameSeconds) {
            seconds = wait.until - Time::time;
        } else if (wait.kind == WaitKind::RealSeconds) {
            // Converts real seconds to game seconds: 3 real seconds at timeScale 2 are 6 game
            // seconds.
            seconds = (wait.until - Time::realtimeSinceStartup) * Time::timeScale;
        }
        seconds = std::max(seconds, 0.0);
        if (!earliest || seconds < *earliest) earliest = seconds;
    }
    return earliest;
}

void World::ResumeDueSequences() {
    // Sequences started during this loop lie past `count`. Their first stretch has already run in
    // StartSequence, so they are tested from the next frame on.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState* state = sequences_[i].get();
        if (state->finished || state->running || state->stopRequested) continue;
        if (IsDue(*state)) Resume(*state);
    }
}

void World::ResumeEndOfFrameSequences() {
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState* state = sequences_[i].get();
        if (state->finished || state->running || state->stopRequested) continue;
        if (state->handle.promise().wait.kind == WaitKind::EndOfFrame) Resume(*state);
    }
}

void World::Step(float deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    ++Time::frameCount;
    Time::unscaledDeltaTime = deltaSeconds;
    // At timeScale 0.5 a step of 0.1 moves game time by 0.05 and real time by 0.1.
    Time::deltaTime = deltaSeconds * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::realtimeSinceStartup += deltaSeconds;

    // The order matters: Starts come before updates, so a component can be updated in the frame it
    // starts; end-of-frame sequences run after the updates and listeners; queued objects live
    // until those are done; Compact moves entries, so it runs when no loop is walking the lists.
    RunPostedTasks();
    Gallery::DeliverAnswer();
    beforeUpdate_.Raise();
    RunPendingStarts();
    RunUpdates();
    ResumeDueSequences();
    afterUpdate_.Raise();
    ResumeEndOfFrameSequences();
    ProcessDestroyQueue();
    Compact();

    if (!pendingScene_.empty()) {
        // The request is cleared before the builder runs, so a builder may itself call LoadScene
        // for the following frame.
        const std::string name = std::exchange(pendingScene_, {});
        for (std::size_t i = roots_.size(); i-- > 0;) {
            if (i < roots_.size() && !roots_[i]->keepOnSceneLoad_) Destroy(roots_[i].get());
        }
        // Destroy only queued the old roots, so they are freed here, before the builder creates
        // the new ones.
        ProcessDestroyQueue();
        Compact();
        scenes_[name](*this);
    }
}

void World::Advance(double seconds, float frameSeconds) {
    if (frameSeconds <= 0) frameSeconds = 1.f / 60.f;
    const double target = Time::time + seconds;
    // The small margin absorbs rounding in the summed steps, which could otherwise cause an extra,
    // tiny frame.
    while (Time::time < target - 1e-9) {
        const double remaining = target - Time::time;
        // The last step is shortened to land on the target: 0.05 seconds in frames of 0.02 run as
        // 0.02, 0.02 and 0.01.
        const float step = remaining < frameSeconds ? static_cast<float>(remaining) : frameSeconds;
        // Step takes real time and scales it, so the wanted game time is divided first: 0.02 at
        // timeScale 2 becomes Step(0.01).
        Step(Time::timeScale > 0 ? step / Time::timeScale : step);
        // Paused game time would never reach the target, so a single frame is run and the loop
        // ends.
        if (Time::timeScale <= 0) break;
    }
}

void World::RegisterScene(std::string name, std::function<void(World&)> builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool World::LoadScene(const std::string& name) {
    if (scenes_.find(name) == scenes_.end()) {
        Log::Error("[World.LoadScene] unknown scene '" + name + "'");
        return false;
    }
    // Only noted here; Step switches at the end of a frame. A later request before then replaces
    // this one, while an unknown name leaves it in place.
    pendingScene_ = name;
    return true;
}

std::uint64_t World::FrameCount() const { return static_cast<std::uint64_t>(Time::frameCount); }

}  // namespace engine
