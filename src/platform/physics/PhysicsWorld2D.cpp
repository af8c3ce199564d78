/*
 * Finds overlaps between colliders with Box2D's broad phase and shape tests, and turns changes in
 * them into trigger callbacks. Each registered collider has one static body that points back to
 * it; Sync copies the object's pose and shape into that body and must run before the body is
 * tested. Step and the list queries share one path: sync, collect candidates by bounding box, test
 * the exact shapes. Step compares the pairs it finds with `contacts` from the step before, stores
 * the new set and only then delivers the differences. Listeners may change `contacts` meanwhile,
 * so Deliver looks entering pairs up again.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Pose2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener2D.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace tx {
namespace {

using PairKey = std::pair<int, int>;

// Puts the smaller instance ID first, so a pair has one key whichever side it was found from: IDs
// 7 and 3 give {3, 7} in both orders.
PairKey KeyOf(Collider2D* a, Collider2D* b) {
    const int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

// Reads back the pointer that Add stored in the body's user data, so it holds only for bodies
// created there.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetBody()->GetUserData().pointer);
}

// Collects the distinct colliders whose fixtures' boxes meet a query box.
class Candidates : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        // A collider made of several fixtures is reported once for each, and one Candidates object
        // may serve several box queries; the set keeps `found` free of repeats.
        if (seen.insert(c).second) found.push_back(c);
        // True tells Box2D to go on with the search; false would stop it at the first fixture.
        return true;
    }
    std::unordered_set<Collider2D*> seen;
    std::vector<Collider2D*> found;
};

// Minimum spacing Box2D keeps between polygon vertices (closer ones are merged).
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Rejects outlines that merging cannot catch, such as three well separated points on one line.
constexpr float kMinArea = 1e-6f;

// Checks a piece before Box2D sees it, because b2PolygonShape::Set asserts on degenerate input.
// Returns false for a wrong vertex count, a coordinate that is not finite, fewer than three
// distinct vertices or almost no area; callers then leave the piece out.
bool MakePolygon(const ColliderShape2D& piece, b2PolygonShape& shape) {
    const auto& v = piece.vertices;
    if (v.size() < 3 || v.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    b2Vec2 points[b2_maxPolygonVertices];
    int count = 0;
    for (Vector2 p : v) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        const b2Vec2 q(p.x, p.y);
        bool close = false;
        for (int j = 0; j < count; ++j)
            if (b2DistanceSquared(q, points[j]) < kWeldDistance * kWeldDistance) close = true;
        if (!close) points[count++] = q;
    }
    if (count < 3) return false;
    float area = 0;
    // Shoelace sum, which gives twice the signed area. For a 1 by 1 square centred on the origin
    // each edge adds 0.5, so the sum is 2 and the area 1. The absolute value below accepts either
    // winding.
    for (int i = 0; i < count; ++i) area += b2Cross(points[i], points[(i + 1) % count]);
    if (std::fabs(area) * 0.5f < kMinArea) return false;
    shape.Set(points, count);
    shape.m_radius = 0;  // exact outlines: nothing is simulated, so no contact skin is needed
    return true;
}

}  // namespace

struct PhysicsWorld2D::Pair {
    PairKey key;
    // `a` is the collider with the lower `order_`, the one told first, which need not be the one
    // with the lower ID in `key`. Refs let Deliver notice a collider destroyed by an earlier
    // callback.
    Ref<Collider2D> a, b;
};

struct PhysicsWorld2D::Query {
    enum class Kind { Point, Shape } kind = Kind::Point;
    b2Vec2 point{0, 0};
    // Borrowed: it points at a local of the calling function and must live until QueryShape
    // returns. `shape` and `transform` are read only for Kind::Shape, `point` only for
    // Kind::Point.
    const b2Shape* shape = nullptr;
    b2Transform transform;
};

struct PhysicsWorld2D::Impl {
    b2World world{b2Vec2(0, 0)};
    std::map<PairKey, Pair> contacts;
    std::vector<float> keyScratch;  // reused by Sync, which runs for every collider per query
};

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    // The scene world first, so the step runs after the components' late updates.
    engine.Service<World>();
    engine.AddPhaseHook(FramePhase::LateUpdate, [this] { Step(); });
}

// Clears the back pointers so that colliders and bodies that outlive the world do not call into it
// from their own clean-up.
PhysicsWorld2D::~PhysicsWorld2D() {
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody2D* b : bodies_) b->world_ = nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Get() { return Engine::Current().Service<PhysicsWorld2D>(); }

void PhysicsWorld2D::Add(Collider2D* collider) {
    if (collider->world_) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    // The body starts disabled and without fixtures, so queries cannot find it until Sync has
    // given it a shape and a pose.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(collider);
    collider->body_ = impl_->world.CreateBody(&def);
    collider->world_ = this;
    collider->order_ = nextOrder_++;
    // Forces the first Sync to build fixtures whatever the key says.
    collider->hasShape_ = false;
    collider->shapeKey_.clear();
    colliders_.push_back(collider);
}

// Drops the collider's contacts without telling anybody; exits are sent by EndContactsOf. A second
// call returns early because `world_` is cleared here.
void PhysicsWorld2D::Remove(Collider2D* collider) {
    if (collider->world_ != this) return;
    std::erase_if(impl_->contacts, [id = collider->GetInstanceID()](const auto& entry) {
        return entry.first.first == id || entry.first.second == id;
    });
    impl_->world.DestroyBody(collider->body_);
    collider->body_ = nullptr;
    collider->world_ = nullptr;
    std::erase(colliders_, collider);
}

void PhysicsWorld2D::Add(Rigidbody2D* body) {
    if (body->world_) return;
    body->world_ = this;
    bodies_.push_back(body);
}

void PhysicsWorld2D::Remove(Rigidbody2D* body) {
    if (body->world_ != this) return;
    body->world_ = nullptr;
    std::erase(bodies_, body);
}

std::size_t PhysicsWorld2D::ContactCount() const { return impl_->contacts.size(); }

// Brings one body up to date with its object. A collider that takes no part has its body disabled,
// which takes its fixtures out of the broad phase but keeps them for later. Otherwise fixtures are
// rebuilt only when the shape key changes, and the transform is set only when the pose differs.
void PhysicsWorld2D::Sync(Collider2D* c) {
    b2Body* body = c->body_;
    if (!body) return;
    if (!c->TakesPart()) {
        if (body->IsEnabled()) body->SetEnabled(false);
        return;
    }
    const Pose2D pose = Pose2D::Of(*c->GetTransform());
    std::vector<float>& key = impl_->keyScratch;
    // Position and angle stay out of the key: an object that only moves keeps its fixtures and
    // just gets a new transform, while a change of scale from 1 to 2 rebuilds them.
    key.assign({pose.scale.x, pose.scale.y, c->offset_.x, c->offset_.y});
    c->AppendShapeKey(key);
    if (!c->hasShape_ || key != c->shapeKey_) {
        while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
        for (const ColliderShape2D& piece : c->ShapePieces(pose.scale)) {
            b2FixtureDef def;
            def.isSensor = true;
            def.density = 0;
            if (piece.kind == ColliderShape2D::Kind::Circle) {
                // Written as a negated comparison so that NaN is skipped along with zero and
                // negative radii.
                if (!(piece.radius > 0) || !std::isfinite(piece.radius)) continue;
                b2CircleShape circle;
                circle.m_p.Set(piece.center.x, piece.center.y);
                circle.m_radius = piece.radius;
                def.shape = &circle;
                body->CreateFixture(&def);
            } else {
                b2PolygonShape polygon;
                if (!MakePolygon(piece, polygon)) continue;
                def.shape = &polygon;
                body->CreateFixture(&def);
            }
        }
        // The swap hands the old key's buffer to `keyScratch`, where the next assign overwrites
        // it, so no copy is needed. The key is stored even if every piece was skipped, which
        // avoids retrying the same bad shape on each query.
        c->shapeKey_.swap(key);
        c->hasShape_ = true;
    }
    if (!body->IsEnabled()) body->SetEnabled(true);
    const b2Vec2 position(pose.position.x, pose.position.y);
    if (!(body->GetPosition() == position) || body->GetAngle() != pose.angle) body->SetTransform(position, pose.angle);
}

void PhysicsWorld2D::SyncAll() {
    for (Collider2D* c : colliders_) Sync(c);
}

// Tests each fixture of one body against each of the other and stops at the first overlap. It uses
// the transforms left by the last Sync, so both colliders must be synced first and have bodies.
// Child index 0 is enough because circles and polygons have a single child.
bool PhysicsWorld2D::ShapesOverlap(Collider2D* a, Collider2D* b) const {
    const b2Transform& xa = a->body_->GetTransform();
    const b2Transform& xb = b->body_->GetTransform();
    for (b2Fixture* fa = a->body_->GetFixtureList(); fa; fa = fa->GetNext())
        for (b2Fixture* fb = b->body_->GetFixtureList(); fb; fb = fb->GetNext())
            if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, xa, xb)) return true;
    return false;
}

namespace {
// The attached body if it can cause trigger contacts, otherwise null: a disabled or static
// Rigidbody2D counts as none.
Rigidbody2D* MovingBody(Collider2D* c) {
    Rigidbody2D* rb = c->AttachedRigidbody();
    return rb && rb->Enabled() && !rb->IsStatic() ? rb : nullptr;
}
}  // namespace

bool PhysicsWorld2D::Qualifies(Collider2D* a, Collider2D* b) const {
    if (!a->IsTrigger() && !b->IsTrigger()) return false;
    Rigidbody2D* ra = MovingBody(a);
    Rigidbody2D* rb = MovingBody(b);
    if (!ra && !rb) return false;
    // Colliders attached to the same Rigidbody2D never form a pair, so a compound object does not
    // trigger itself.
    return a->AttachedRigidbody() != b->AttachedRigidbody() || !a->AttachedRigidbody();
}

void PhysicsWorld2D::Step() {
    // A stopped game clock (time scale 0) stops physics too: no moves, no new contacts.
    if (engine_.ShuttingDown() || engine_.TimeScale() == 0) return;
    // A copy, so the loop's iterators stay valid if `bodies_` changes while moves are applied.
    const auto bodies = bodies_;
    for (Rigidbody2D* b : bodies)
        if (b->IsActiveAndEnabled()) b->ApplyMove();
    // Must follow the moves, which change the transforms that Sync reads.
    SyncAll();
    // Bookkeeping only (every body is a static sensor): lets Box2D settle its broad phase.
    impl_->world.Step(1.0f / 60.0f, 1, 1);

    std::map<PairKey, Pair> now;
    for (Collider2D* a : colliders_) {
        // Only colliders with a moving body start a search. A pair needs at least one such side,
        // so it is still found from there, and scenery without a body costs no query of its own.
        if (!a->TakesPart() || !a->body_->GetFixtureList() || !MovingBody(a)) continue;
        Candidates candidates;
        for (b2Fixture* f = a->body_->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, a->body_->GetTransform(), 0);
            impl_->world.QueryAABB(&candidates, box);
        }
        for (Collider2D* b : candidates.found) {
            if (b == a || !b->TakesPart()) continue;
            const PairKey key = KeyOf(a, b);
            // When both sides move, the pair turns up twice, once from each; the key check skips
            // the second. The cheap tests come before the exact shape test.
            if (now.contains(key) || !Qualifies(a, b) || !ShapesOverlap(a, b)) continue;
            const bool aFirst = a->order_ < b->order_;
            now.emplace(key, Pair{key, aFirst ? a : b, aFirst ? b : a});
        }
    }
    std::vector<Pair> exits, enters;
    for (const auto& [key, pair] : impl_->contacts)
        if (!now.contains(key)) exits.push_back(pair);
    for (const auto& [key, pair] : now)
        if (!impl_->contacts.contains(key)) enters.push_back(pair);
    // Stored before delivery, so a listener that switches a collider off edits the current set
    // through EndContactsOf, and Deliver can see that.
    impl_->contacts = std::move(now);
    Deliver(exits, enters);
}

// The pairs are erased before any listener runs, so the next Step does not report the same exits
// again. During shutdown they are erased silently.
void PhysicsWorld2D::EndContactsOf(Collider2D* collider) {
    const int id = collider->GetInstanceID();
    std::vector<Pair> exits;
    for (auto it = impl_->contacts.begin(); it != impl_->contacts.end();) {
        if (it->first.first == id || it->first.second == id) {
            exits.push_back(it->second);
            it = impl_->contacts.erase(it);
        } else {
            ++it;
        }
    }
    if (engine_.ShuttingDown()) return;
    std::vector<Pair> none;
    Deliver(exits, none);
}

namespace {

void Notify(Collider2D* self, Collider2D* other, bool enter) {
    GameObject* object = self->GetGameObject();
    if (!object) return;
    // Collected before the first call, because a callback may add or remove components and shift
    // the indices. The Ref beside each listener shows whether its component still exists when its
    // turn comes.
    std::vector<std::pair<Ref<Component>, TriggerListener2D*>> listeners;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (auto* l = dynamic_cast<TriggerListener2D*>(c)) listeners.emplace_back(c, l);
    }
    for (auto& [ref, listener] : listeners) {
        if (!ref) continue;
        if (enter)
            listener->OnTriggerEnter2D(other);
        else
            listener->OnTriggerExit2D(other);
    }
}

}  // namespace

void PhysicsWorld2D::Deliver(std::vector<Pair>& exits, std::vector<Pair>& enters) {
    auto send = [](Collider2D* self, Collider2D* other, bool enter) {
        Notify(self, other, enter);
        self->EmitTrigger(other, enter);
    };
    for (Pair& p : exits) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        if (!a || !b) continue;
        send(a, b, false);
        // The first side's listeners may have destroyed either collider, so both are checked again
        // before the second side is told.
        if (p.a && p.b) send(b, a, false);
    }
    for (Pair& p : enters) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        // A listener may already have ended this contact by switching a collider off.
        if (!a || !b || !impl_->contacts.contains(p.key)) continue;
        send(a, b, true);
        if (p.a && p.b && impl_->contacts.contains(p.key)) send(b, a, true);
    }
}

// Orders by z ascending, then draw value descending, then `order_` descending. With C at z -1, and
// A and B at z 0 with draw values 5 and 9, the result is C, B, A. Since `order_` is unique, no two
// entries tie and the result does not depend on the sort being stable. Keys are read once up
// front, so the draw order callback runs once for each collider.
void PhysicsWorld2D::Sort(std::vector<Collider2D*>& colliders) const {
    struct Keyed {
        float z;
        std::int64_t draw;
        std::uint64_t order;
        Collider2D* c;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(colliders.size());
    for (Collider2D* c : colliders)
        keyed.push_back({c->GetTransform()->Position().z, drawOrder_ ? drawOrder_(*c) : 0, c->order_, c});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.z != y.z) return x.z < y.z;
        if (x.draw != y.draw) return x.draw > y.draw;
        return x.order > y.order;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].c;
}

// Shared by the point, circle and box queries. Box2D's broad phase works on enlarged boxes and may
// report fixtures that are merely close, so each candidate still gets an exact test, ending at its
// first hit.
std::vector<Collider2D*> PhysicsWorld2D::QueryShape(const Query& query) {
    SyncAll();
    b2AABB box;
    if (query.kind == Query::Kind::Point) {
        box.lowerBound = query.point;
        box.upperBound = query.point;
    } else {
        query.shape->ComputeAABB(&box, query.transform, 0);
    }
    Candidates candidates;
    impl_->world.QueryAABB(&candidates, box);
    std::vector<Collider2D*> hits;
    for (Collider2D* c : candidates.found) {
        if (!c->TakesPart()) continue;
        bool hit = false;
        for (b2Fixture* f = c->body_->GetFixtureList(); f && !hit; f = f->GetNext()) {
            if (query.kind == Query::Kind::Point)
                hit = f->TestPoint(query.point);
            else
                hit = b2TestOverlap(query.shape, 0, f->GetShape(), 0, query.transform, c->body_->GetTransform());
        }
        if (hit) hits.push_back(c);
    }
    Sort(hits);
    return hits;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point) {
    Query q;
    q.kind = Query::Kind::Point;
    q.point.Set(point.x, point.y);
    return QueryShape(q);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius) {
    // The negated comparison also rejects NaN. A radius of 0 is valid and becomes a point query.
    if (!(radius >= 0) || !std::isfinite(radius)) return {};
    if (radius == 0) return OverlapPointAll(center);
    b2CircleShape circle;
    circle.m_radius = radius;
    Query q;
    q.kind = Query::Kind::Shape;
    q.shape = &circle;
    q.transform.Set(b2Vec2(center.x, center.y), 0);
    return QueryShape(q);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees) {
    ColliderShape2D piece;
    // The sign of the size does not matter: (2, -4) gives half extents 1 and 2. A size with a zero
    // side merges into two corners, so MakePolygon refuses it and the result is empty.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    piece.vertices = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    b2PolygonShape polygon;
    if (!MakePolygon(piece, polygon)) return {};
    Query q;
    q.kind = Query::Kind::Shape;
    q.shape = &polygon;
    q.transform.Set(b2Vec2(center.x, center.y), angleDegrees * b2_pi / 180.0f);
    return QueryShape(q);
}

// Takes its boxes from the collider's own fixtures instead of going through QueryShape, which
// handles one shape only. Null, a collider of another world and one that takes no part give an
// empty list.
std::vector<Collider2D*> PhysicsWorld2D::OverlapColliderAll(Collider2D* collider) {
    if (!collider || collider->world_ != this) return {};
    SyncAll();
    if (!collider->TakesPart()) return {};
    Candidates candidates;
    for (b2Fixture* f = collider->body_->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, collider->body_->GetTransform(), 0);
        impl_->world.QueryAABB(&candidates, box);
    }
    std::vector<Collider2D*> hits;
    for (Collider2D* c : candidates.found)
        if (c != collider && c->TakesPart() && ShapesOverlap(collider, c)) hits.push_back(c);
    Sort(hits);
    return hits;
}

// Syncs just the two colliders, since no broad phase search is needed. A collider does not touch
// itself.
bool PhysicsWorld2D::Touching(Collider2D* a, Collider2D* b) {
    if (!a || !b || a == b || a->world_ != this || b->world_ != this) return false;
    Sync(a);
    Sync(b);
    return a->TakesPart() && b->TakesPart() && ShapesOverlap(a, b);
}

bool PhysicsWorld2D::ContainsPoint(Collider2D* c, Vector2 point) {
    if (!c || c->world_ != this) return false;
    Sync(c);
    if (!c->TakesPart()) return false;
    for (b2Fixture* f = c->body_->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

Bounds2D PhysicsWorld2D::BoundsOf(Collider2D* c) {
    if (!c || c->world_ != this) return {};
    Sync(c);
    // There may be no fixture even on a collider that takes part, when its pieces were all
    // rejected; the bounds are then empty.
    b2Fixture* f = c->body_->GetFixtureList();
    if (!c->TakesPart() || !f) return {};
    b2AABB all;
    // Starts from the first fixture's box because a default b2AABB is uninitialised. Boxes
    // spanning x 0 to 1 and 2 to 3 combine to 0 to 3, gap included.
    f->GetShape()->ComputeAABB(&all, c->body_->GetTransform(), 0);
    for (f = f->GetNext(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, c->body_->GetTransform(), 0);
        all.Combine(box);
    }
    return {{all.lowerBound.x, all.lowerBound.y}, {all.upperBound.x, all.upperBound.y}};
}

}  // namespace tx
