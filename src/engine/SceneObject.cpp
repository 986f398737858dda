/*
 * Keeps a tree in which a node is owned by its parent's child list or, for a root, by the world's
 * root list, so a move passes one unique_ptr between lists. A change of activeSelf_ or of parent
 * ends in UpdateActiveInHierarchy, which settles the flags of the subtree and then has
 * NotifyActiveChanged run the component callbacks. Attach takes the same Awake-then-OnEnable steps
 * for a component added to an active object. The awoken_ and enableCalled_ flags on a component
 * keep these paths from repeating a callback.
 */
#include "engine/SceneObject.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto transform = std::make_unique<ui::RectTransform>();
    transform_ = transform.get();
    transform->object_ = this;
    // Marked as awoken by hand because the transform bypasses Attach; otherwise a later activation
    // would call its Awake.
    transform->awoken_ = true;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    // Stored before Awake runs, so the callback can already find the component through its object.
    components_.push_back(std::move(component));
    // On an inactive object Awake and OnEnable wait until NotifyActiveChanged sees the object
    // become active.
    if (!activeInHierarchy_ || destroyQueued_) return;
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, hidden the object, or already caused
    // OnEnable through a nested activation, so every condition is read afresh.
    if (raw->enabled_ && !raw->enableCalled_ && !raw->destroyed_ && !destroyQueued_ &&
        activeInHierarchy_) {
        raw->enableCalled_ = true;
        world_->OnComponentEnabled(raw);
        raw->OnEnable();
    }
}

void SceneObject::ChangeActive(bool active) {
    activeSelf_ = active;
    // A root has no parent to hide it, so its own flag alone decides.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    // With an unchanged result here, nothing below can change either, so the subtree is left
    // alone.
    if (active == activeInHierarchy_) return;
    if (children_.empty()) {
        // A leaf (a stone's picture, a label): no subtree to settle first.
        activeInHierarchy_ = active;
        if (active) activatedFrame_ = Time::frameCount;
        SceneObject* self = this;
        NotifyActiveChanged({&self, 1});
        return;
    }
    // First settle the flags of the whole subtree, then run callbacks, so a callback sees the
    // final state of its children.
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{this};
    // Runs parallel to stack: each entry is the settled flag of the parent of the object at the
    // same position, so both are pushed and popped together.
    std::vector<bool> parentFlags{parentActive};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        const bool pActive = parentFlags.back();
        stack.pop_back();
        parentFlags.pop_back();
        const bool now = pActive && o->activeSelf_;
        // A child that is switched off itself stays inactive when its parent is shown, and its
        // whole branch is skipped.
        if (now == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = now;
        if (now) o->activatedFrame_ = Time::frameCount;
        changed.push_back(o);
        // Pushed in reverse so that the first sibling is popped first. For A with children B and
        // C, the order in changed is A, B, B's descendants, C.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
            parentFlags.push_back(now);
        }
    }
    NotifyActiveChanged(changed);
}

void SceneObject::NotifyActiveChanged(std::span<SceneObject* const> changed) {
    for (SceneObject* o : changed) {
        const bool now = o->activeInHierarchy_;
        // Goes by index and reads the size again each round, because a callback may add components
        // and reallocate the vector.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (now) {
                // An earlier callback in this loop may have hidden the object or queued it for
                // destruction; the remaining components then get no Awake or OnEnable.
                if (o->destroyQueued_ || !o->activeInHierarchy_) continue;
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (c->enabled_ && !c->enableCalled_ && !o->destroyQueued_ &&
                    o->activeInHierarchy_) {
                    // Set before the callback, so a nested activation does not enable the
                    // component twice and a nested deactivation knows to call OnDisable.
                    c->enableCalled_ = true;
                    world_->OnComponentEnabled(c);
                    c->OnEnable();
                }
            } else {
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    world_->OnComponentDisabled(c);
                    c->OnDisable();
                }
                // Runs even for a component that was not enabled, so its sequences stop with the
                // object too.
                c->StopAllSequences();
            }
        }
    }
}

void SceneObject::SetParent(SceneObject* parent, int siblingIndex) {
    // Moving an object under itself or its own descendant would cut the branch off from the world
    // in an ownership cycle.
    if (parent == this || (parent && parent->IsDescendantOf(this))) return;
    std::unique_ptr<SceneObject> self = DetachFromParent();
    auto& list = parent ? parent->children_ : world_->roots_;
    const int count = static_cast<int>(list.size());
    // Counted after the detach. Moving the first of three siblings to index 2 of the same parent
    // finds two left, so it becomes last; an index of 5 also appends.
    const int index = siblingIndex < 0 || siblingIndex > count ? count : siblingIndex;
    parent_ = parent;
    list.insert(list.begin() + index, std::move(self));
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

// Hands the only ownership to the caller, who must store it again or the object is destroyed. The
// object must be in its list, since the search result is used unchecked.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    // The target is the position after the move. In A, B, C, D, moving A to 2 erases it first and
    // inserts it into B, C, D at 2, giving B, C, A, D.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    std::unique_ptr<SceneObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    // Starts at the parent, so an object is not its own descendant; SetParent therefore tests that
    // case separately.
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

SceneObject* SceneObject::CreateChild(std::string name) {
    return world_->CreateObject(std::move(name), this);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // Takes the first match at each level and does not come back to try a later sibling of the
        // same name if the rest of the path fails.
        for (const auto& child : current->children_) {
            if (child->name_ == part && !child->destroyQueued_) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Still being at this object means the path was empty, which counts as not found; a failed
    // step has already left current null.
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        // Skips the whole branch, so nothing beneath an object queued for destruction is found
        // either.
        if (child->destroyQueued_) continue;
        if (child->name_ == name) return child.get();
        if (SceneObject* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

}  // namespace engine
