#pragma once
// The 2D physics of one engine (an engine service: PhysicsWorld2D::Get()). It keeps every
// collider of the live scene in a Box2D world with zero gravity.
//
// Each frame, in the LateUpdate phase after the components' late updates (so positions set
// in Update, by tweens or in LateUpdate are in), the step:
//   1. applies pending Rigidbody2D moves to their objects' transforms;
//   2. reads every collider's shape again from its object's world transform;
//   3. finds the pairs of touching colliders that make trigger contacts;
//   4. tells the listeners of pairs that ended, then of pairs that began (collected first,
//      delivered afterwards, so listeners may destroy or switch off objects).
// While the game clock stands still (time scale 0) the step does not run: pending moves wait
// and contacts neither begin nor end, except those ended by switching a collider off.
// Queries read the shapes again before they run, so they see positions set earlier in the
// same frame.
//
// Query order ("nearest first"): colliders whose object has the smaller world z come first
// (the camera looks along +z); among equal z, the draw order decides, the later drawn first;
// the renderer supplies it with SetDrawOrder. Without it, or among equal draw order, the
// collider created later comes first.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/physics/Bounds2D.h"

namespace tx {

class Engine;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    static PhysicsWorld2D& Get();  // the current engine's physics world

    // One physics step (the frame hook runs it; tests may call it between frames).
    void Step();

    std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees);
    // Every collider other than `collider` whose shape overlaps it.
    std::vector<Collider2D*> OverlapColliderAll(Collider2D* collider);
    bool Touching(Collider2D* a, Collider2D* b);
    bool ContainsPoint(Collider2D* collider, Vector2 point);
    Bounds2D BoundsOf(Collider2D* collider);

    // Larger values are drawn later (in front). Set by the renderer.
    using DrawOrder = std::function<std::int64_t(const Collider2D&)>;
    void SetDrawOrder(DrawOrder order) { drawOrder_ = std::move(order); }

    // Trigger pairs currently touching (for diagnostics and tests).
    std::size_t ContactCount() const;
    std::size_t ColliderCount() const { return colliders_.size(); }

    // Used by the colliders and bodies.
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void EndContactsOf(Collider2D* collider);

private:
    struct Impl;
    struct Pair;
    struct Query;

    void Sync(Collider2D* collider);
    void SyncAll();
    bool Qualifies(Collider2D* a, Collider2D* b) const;
    bool ShapesOverlap(Collider2D* a, Collider2D* b) const;
    void Deliver(std::vector<Pair>& exits, std::vector<Pair>& enters);
    void Sort(std::vector<Collider2D*>& colliders) const;
    std::vector<Collider2D*> QueryShape(const Query& query);

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::uint64_t nextOrder_ = 1;
    DrawOrder drawOrder_;
};

}  // namespace tx
