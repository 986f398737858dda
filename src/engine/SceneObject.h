#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace engine {

class World;
namespace ui {
class RectTransform;
}

// A node of the scene tree. It owns its components and its children; everything else refers to
// it by plain pointer. Every object carries a RectTransform (its place on screen), its first
// component. Create objects through World::CreateObject or CreateChild.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& GetWorld() const { return *world_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // The frame in which the object last became active in the hierarchy (created, shown, or
    // an ancestor shown): what the player could not have seen before that frame was drawn.
    long long ActivatedFrame() const { return activatedFrame_; }
    // Inline: most calls find the object as asked.
    void SetActive(bool active) {
        if (activeSelf_ != active) ChangeActive(active);
    }

    SceneObject* Parent() const { return parent_; }
    // Moves this object under another parent (nullptr: a root of the world), at the given
    // sibling index or last.
    void SetParent(SceneObject* parent, int siblingIndex = -1);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsDescendantOf(const SceneObject* ancestor) const;

    // A new child, active, last among the children.
    SceneObject* CreateChild(std::string name);
    // A direct child by name, or a path of names separated by '/'; inactive ones included.
    SceneObject* Find(std::string_view path) const;
    // The first descendant (depth first, in sibling order) with this name; inactive included.
    SceneObject* FindDeep(std::string_view name) const;

    ui::RectTransform* Transform() const { return transform_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroyQueued_) continue;
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }

    // This object's component first, then the descendants' (depth first).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroyQueued() const { return destroyQueued_; }
    // Kept when another scene is loaded.
    void DontDestroyOnLoad() { keepOnSceneLoad_ = true; }
    bool KeptOnSceneLoad() const { return keepOnSceneLoad_; }

private:
    friend class World;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>())
            found.push_back(c);
        for (const auto& child : children_)
            child->CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void ChangeActive(bool active);
    void UpdateActiveInHierarchy(bool parentActive);
    // Awake/OnEnable or OnDisable of the components of objects whose flag just changed.
    void NotifyActiveChanged(std::span<SceneObject* const> changed);
    std::unique_ptr<SceneObject> DetachFromParent();

    World* world_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    long long activatedFrame_ = 0;
    bool destroyQueued_ = false;
    bool keepOnSceneLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ui::RectTransform* transform_ = nullptr;
};

template <typename T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
