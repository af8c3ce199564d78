/*
 * Computes world position, rotation and scale from local values, and maintains the parent and
 * child links. Nothing is cached: each world read climbs the parent chain, so a moved parent shows
 * in its descendants at the next read. World setters convert through the current parent and store
 * only local values. SetParent relinks the object, moves it to another scene if needed, restores
 * the world values on request and ends with a World refresh.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {

Transform::Transform() { SetReceivesUpdates(false); }

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

Vector3 Transform::LossyScale() const {
    // Scales multiply axis by axis and rotations are ignored, so under a rotated parent with
    // uneven scale the result is only approximate.
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then translation, then the parent's own step. At position (10,0,0)
    // with scale 2 and no rotation, local (1,0,0) becomes (12,0,0).
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse, starting at the root: (12,0,0) minus (10,0,0) is (2,0,0),
    // divided by scale 2 gives (1,0,0). An axis with zero scale yields 0 instead of a division by
    // zero.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = GetGameObject();
    if (parent == parent_) {
        // Setting the same parent again only moves the object to the end of its siblings; a root
        // set to null again keeps its place.
        if (parent) SetAsLastSibling();
        return true;
    }
    // IsChildOf counts the object itself, so this covers both cases. A cycle would make every walk
    // up the parents endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + go->Name() + "\" cannot become a child of itself or of its own descendant \"" +
                   parent->GetGameObject()->Name() + "\"");
        return false;
    }
    // Read before relinking, because these values are computed through parent_, which is about to
    // change.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    World& world = World::Get();
    Scene* oldScene = go->scene_;
    // An object in a scene is listed in one place only, its parent's children or the scene's
    // roots, so it leaves the old list before joining the new one.
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (oldScene) {
        std::erase(oldScene->roots_, go);
    }
    parent_ = parent;
    Scene* newScene = oldScene;
    if (parent) {
        parent->children_.push_back(this);
        newScene = parent->GetGameObject()->scene_;
    } else {
        if (!newScene) newScene = &world.LiveScene();
        newScene->roots_.push_back(go);
        // Any real change of parent clears the flag, even when the object becomes a root again;
        // DontDestroyOnLoad must then be called anew.
        go->keepAlive_ = false;
    }
    if (parent) go->keepAlive_ = false;
    if (newScene != oldScene) world.SetScene(go, newScene);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 gives local scale 3. An axis where the parent's
        // scale is 0 becomes 0, and its former scale is lost.
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    // Comes last because the new parent or scene can change whether the object and its descendants
    // are active.
    world.RefreshSubtree(go);
    return true;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<std::size_t>(it - parent_->children_.begin());
    }
    if (Scene* scene = GetGameObject()->GetScene()) {
        auto& roots = scene->Roots();
        auto it = std::find(roots.begin(), roots.end(), GetGameObject());
        return static_cast<std::size_t>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The index counts after removal: moving A to 1 in A, B, C gives B, A, C. Clamping to the
        // shortened list turns any larger index, such as the one from SetAsLastSibling, into the
        // end.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* scene = GetGameObject()->GetScene()) {
        move(scene->roots_, GetGameObject());
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Each path part is matched against direct children only, so a bare name does not find a
// grandchild. Among children with equal names the first is taken and later ones are not tried. An
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

std::string Transform::Path() const {
    std::string path = GetGameObject()->Name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->GetGameObject()->Name() + "/" + path;
    return path;
}

}  // namespace tx
