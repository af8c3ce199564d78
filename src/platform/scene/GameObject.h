#pragma once
// A scene object: a name, an own on/off switch, a parent, ordered children (through its
// Transform) and components. Active in hierarchy = it and all its parents are on.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace tx {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // A new object under `parent`, or a root of the live scene when `parent` is null.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // A new root object of `scene` (a holder scene keeps templates in memory, lifeless).
    static GameObject* CreateIn(std::string name, Scene& scene);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Kept alive when the scene is cleared (a persistent root).
    static void DontDestroyOnLoad(GameObject* object);
    bool IsKeptAlive() const { return keepAlive_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return AddComponent<T>();
    }
    // This object and its descendants, in hierarchy order; inactive objects only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* go : Hierarchy(includeInactive))
            for (const auto& c : go->components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // This object or the nearest parent with a component of type T.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->ParentObject())
            if (T* found = go->GetComponent<T>()) return found;
        return nullptr;
    }
    GameObject* ParentObject() const;
    // This object and its descendants in hierarchy order (inactive subtrees only when asked).
    std::vector<const GameObject*> Hierarchy(bool includeInactive) const;

    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

    // First active object of the live scenes with this name; a path "a/b/c" starts at a root.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

protected:
    void RequestDestroy() override;

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAlive_ = false;
    bool destroyStepsDone_ = false;
    std::ptrdiff_t worldIndex_ = -1;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tx

#include "platform/scene/Transform.h"

namespace tx {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->template GetComponent<T>() : nullptr;
}
}  // namespace tx
