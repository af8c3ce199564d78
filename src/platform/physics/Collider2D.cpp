/*
 * Ties a collider component's life to the physics world. Awake adds it to the current engine's
 * world, which fills in `world_` and `body_`; Detach undoes that, and the queries in between
 * forward to the world, giving false or an empty result while `world_` is null. Trigger events run
 * the other way: the world calls EmitTrigger, which feeds streams that exist only once somebody
 * has asked for one.
 */
#include "platform/physics/Collider2D.h"

#include "platform/content/TypeInfo.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"

namespace tx {

struct Collider2D::Streams {
    Subject<Collider2D*> enter, exit;
};

Collider2D::Collider2D() { SetReceivesUpdates(false); }

// Covers a collider that is still registered at this point; after OnDestroy `world_` is already
// null and this does nothing.
Collider2D::~Collider2D() { Detach(); }

void Collider2D::Reflect(TypeInfo<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger_);
    t.Field("offset", &Collider2D::offset_);
}

bool Collider2D::TakesPart() const { return world_ && body_ && IsActiveAndEnabled(); }

void Collider2D::Awake() { PhysicsWorld2D::Get().Add(this); }

void Collider2D::OnDisable() {
    if (world_) world_->EndContactsOf(this);
}

void Collider2D::OnDestroy() {
    if (streams_) {
        // Moved out before completing, so a subscriber that asks for a stream again from its
        // completion callback does not reach the ones being ended.
        auto streams = std::move(streams_);
        streams->enter.OnCompleted();
        streams->exit.OnCompleted();
    }
    Detach();
}

void Collider2D::Detach() {
    if (world_) world_->Remove(this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) { return world_ && world_->ContainsPoint(this, worldPoint); }

Bounds2D Collider2D::Bounds() { return world_ ? world_->BoundsOf(this) : Bounds2D{}; }

bool Collider2D::IsTouching(Collider2D* other) { return world_ && world_->Touching(this, other); }

std::vector<Collider2D*> Collider2D::Overlapping() {
    return world_ ? world_->OverlapColliderAll(this) : std::vector<Collider2D*>{};
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    GameObject* object = GetGameObject();
    return object ? object->GetComponentInParent<Rigidbody2D>() : nullptr;
}

Observable<Collider2D*> Collider2D::OnTriggerEnter2DAsObservable() {
    // Once destruction is pending no new streams are made, since OnDestroy may already have run
    // and nothing would complete them.
    if (IsDestroyPending() && !streams_) return {};
    if (!streams_) streams_ = std::make_unique<Streams>();
    return streams_->enter.AsObservable();
}

Observable<Collider2D*> Collider2D::OnTriggerExit2DAsObservable() {
    if (IsDestroyPending() && !streams_) return {};
    if (!streams_) streams_ = std::make_unique<Streams>();
    return streams_->exit.AsObservable();
}

void Collider2D::EmitTrigger(Collider2D* other, bool enter) {
    if (!streams_) return;
    // Copy the handle: a subscriber may destroy this collider's streams by ending it.
    Subject<Collider2D*> subject = enter ? streams_->enter : streams_->exit;
    subject.OnNext(other);
}

std::vector<ColliderShape2D> Collider2D::ShapePieces(Vector2 scale) const {
    std::vector<ColliderShape2D> out;
    BuildPieces(scale, out);
    return out;
}

}  // namespace tx
