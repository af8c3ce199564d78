/*
 * Static front for the overlap queries: each call is forwarded to the current engine's
 * PhysicsWorld2D, which does the search and the sorting. The single-result forms run the full
 * query and keep only its front element, so they cost as much as the list forms.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace tx {
namespace {
// Relies on the list arriving already sorted; an empty list becomes null instead of an invalid
// front().
Collider2D* First(const std::vector<Collider2D*>& all) { return all.empty() ? nullptr : all.front(); }
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point) { return First(OverlapPointAll(point)); }
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    return PhysicsWorld2D::Get().OverlapPointAll(point);
}
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius) { return First(OverlapCircleAll(center, radius)); }
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    return PhysicsWorld2D::Get().OverlapCircleAll(center, radius);
}
Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees) {
    return First(OverlapBoxAll(center, size, angleDegrees));
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees) {
    return PhysicsWorld2D::Get().OverlapBoxAll(center, size, angleDegrees);
}
std::vector<Collider2D*> Physics2D::OverlapCollider(Collider2D* collider) {
    return PhysicsWorld2D::Get().OverlapColliderAll(collider);
}

}  // namespace tx
