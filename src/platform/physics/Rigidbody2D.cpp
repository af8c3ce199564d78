/*
 * Registers the body with PhysicsWorld2D in Awake and holds requested moves until ApplyMove writes
 * them to the transform. Position and Rotation read the transform, so a pending move does not show
 * in them.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/content/TypeInfo.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Pose2D.h"
#include "platform/scene/GameObject.h"

namespace tx {

Rigidbody2D::Rigidbody2D() { SetReceivesUpdates(false); }

Rigidbody2D::~Rigidbody2D() { Detach(); }

void Rigidbody2D::Reflect(TypeInfo<Rigidbody2D>& t) { t.Field("bodyType", &Rigidbody2D::bodyType_); }

void Rigidbody2D::Awake() { PhysicsWorld2D::Get().Add(this); }

void Rigidbody2D::OnDestroy() { Detach(); }

void Rigidbody2D::Detach() {
    // Reached from both OnDestroy and the destructor; a body without a world has nothing to leave.
    if (world_) world_->Remove(this);
}

Vector2 Rigidbody2D::Position() const {
    const Transform* t = GetTransform();
    return t ? t->Position().XY() : Vector2{};
}

float Rigidbody2D::Rotation() const {
    const Transform* t = GetTransform();
    return t ? Pose2D::Of(*t).angle * 180.0f / 3.14159265358979f : 0.0f;
}

void Rigidbody2D::ApplyMove() {
    Transform* t = GetTransform();
    // Pending moves stay stored when there is no transform.
    if (!t) return;
    if (pendingPosition_) {
        const Vector3 p = t->Position();
        t->SetPosition({pendingPosition_->x, pendingPosition_->y, p.z});
        pendingPosition_.reset();
    }
    if (pendingRotation_) {
        // Replaces the whole rotation, so a turn about x or y is lost.
        t->SetRotation(Quaternion::Euler(0, 0, *pendingRotation_));
        pendingRotation_.reset();
    }
}

}  // namespace tx
