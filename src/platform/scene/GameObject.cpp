/*
 * Creates scene objects, attaches components to them, switches them on and off, and finds them by
 * name. The World makes each new object and places it in a scene. Later changes follow one
 * pattern: the object updates its own state first, then calls the World, which acts on what it
 * finds there. Lookups walk the tree through the transforms, parents before children.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {

// The transform goes straight into the component list instead of through Attach, so it is the
// first component and no World refresh runs for it. components_ owns it; transform_ is a plain
// pointer that other methods use without a null check.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    Scene& scene = parent && parent->GetGameObject()->scene_ ? *parent->GetGameObject()->scene_ : world.LiveScene();
    GameObject* object = world.NewObject(std::move(name), scene);
    // With false the local values stay as they are, so a new object starts at its parent's origin.
    // Under a plain parent at (5,0,0), true would instead give it the local position (-5,0,0).
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

GameObject* GameObject::CreateIn(std::string name, Scene& scene) {
    return World::Get().NewObject(std::move(name), scene);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().RefreshSubtree(this);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform_->Parent()) {
        Log::Warning("DontDestroyOnLoad only keeps root objects alive; \"" + object->Name() + "\" has a parent");
        return;
    }
    object->keepAlive_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // The back pointer and the list entry are in place before the refresh, so code that runs from
    // it can already reach the object and its other components.
    components_.push_back(std::move(component));
    World::Get().Refresh(raw);
}

void GameObject::RequestDestroy() {
    if (IsDestroyPending()) return;
    MarkDestroyPending();
    World::Get().QueueDestroy(this);
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

namespace {
void CollectHierarchy(const GameObject* object, bool includeInactive, std::vector<const GameObject*>& out) {
    // Stopping here drops the whole subtree, which loses nothing active, since an object below an
    // inactive one is inactive too.
    if (!includeInactive && !object->ActiveInHierarchy()) return;
    out.push_back(object);
    const Transform* t = object->GetTransform();
    for (std::size_t i = 0; i < t->ChildCount(); ++i)
        CollectHierarchy(t->GetChild(i)->GetGameObject(), includeInactive, out);
}
}  // namespace

std::vector<const GameObject*> GameObject::Hierarchy(bool includeInactive) const {
    std::vector<const GameObject*> out;
    CollectHierarchy(this, includeInactive, out);
    return out;
}

namespace {
// Depth comes first: a match deep under the first child wins over a match that is the second child
// itself.
GameObject* FindDepthFirst(GameObject* object, std::string_view name) {
    if (!object->ActiveInHierarchy()) return nullptr;
    if (object->Name() == name) return object;
    Transform* t = object->GetTransform();
    for (std::size_t i = 0; i < t->ChildCount(); ++i)
        if (GameObject* found = FindDepthFirst(t->GetChild(i)->GetGameObject(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Get();
    const auto slash = nameOrPath.find('/');
    for (const auto& scene : world.Scenes()) {
        if (!scene->IsLive()) continue;
        for (GameObject* root : scene->Roots()) {
            if (slash == std::string_view::npos) {
                if (GameObject* found = FindDepthFirst(root, nameOrPath)) return found;
                continue;
            }
            if (!root->ActiveInHierarchy() || root->Name() != nameOrPath.substr(0, slash)) continue;
            Transform* found = root->GetTransform()->Find(nameOrPath.substr(slash + 1));
            // Transform::Find also returns inactive objects, so the result is checked here. For
            // "a/b/c" the root must be "a" and the search below it gets "b/c"; "a/" leaves an
            // empty path and finds nothing.
            if (found && found->GetGameObject()->ActiveInHierarchy()) return found->GetGameObject();
        }
    }
    return nullptr;
}

}  // namespace tx
