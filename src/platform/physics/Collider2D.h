#pragma once
// Base of the 2D colliders. A collider takes part in contacts and queries while it is enabled
// and its object is active in the hierarchy of the live scene; its shape follows the object's
// world position, z rotation and scale (see Pose2D.h), read again before every query and step.
//
// Trigger contacts: when two colliders start or stop overlapping, at least one of them a
// trigger and at least one of them attached to a Rigidbody2D that is not static, every
// component of each collider's object that implements TriggerListener2D is told (see
// TriggerListener2D.h), and the collider's streams below emit. Of the two sides, the collider
// created first is told first; exits of a step come before its enters. A collider that is switched
// off or destroyed ends its contacts at once, with exits on both sides.
#include <memory>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape2D.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Component.h"

class b2Body;

namespace tx {

class PhysicsWorld2D;
class Rigidbody2D;
template <class T>
class TypeInfo;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // Enabled, on an object active in the live scene: the collider takes part.
    bool TakesPart() const;

    // The world point lies inside the shape (its edge included). False when not taking part.
    bool OverlapPoint(Vector2 worldPoint);
    // The world-space bounding rectangle of the shape; empty (all zero) when not taking part.
    Bounds2D Bounds();
    // Both colliders take part and their shapes overlap.
    bool IsTouching(Collider2D* other);
    // Every other collider whose shape overlaps this one's, nearest first (see Physics2D).
    std::vector<Collider2D*> Overlapping();

    // The Rigidbody2D on this object or the nearest parent that has one; null when none.
    Rigidbody2D* AttachedRigidbody() const;

    // Streams of the other collider, emitted after the listeners were told; they complete
    // when this collider is destroyed. Created on first use.
    Observable<Collider2D*> OnTriggerEnter2DAsObservable();
    Observable<Collider2D*> OnTriggerExit2DAsObservable();

    // The shape as convex pieces in the body's frame (scale applied; see ColliderShape2D).
    std::vector<ColliderShape2D> ShapePieces(Vector2 scale) const;

    static void Reflect(TypeInfo<Collider2D>& t);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The collider's own shape; `scale` is the object's lossy scale.
    virtual void BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const = 0;
    // Appends every value the shape depends on besides the scale and the offset, so the
    // physics world can tell when to rebuild the shape.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

private:
    friend class PhysicsWorld2D;
    struct Streams;

    void Detach();
    void EmitTrigger(Collider2D* other, bool enter);

    bool isTrigger_ = false;
    Vector2 offset_{};

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<float> shapeKey_;
    bool hasShape_ = false;
    std::uint64_t order_ = 0;
    std::unique_ptr<Streams> streams_;
};

}  // namespace tx
