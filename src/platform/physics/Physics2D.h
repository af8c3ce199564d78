#pragma once
// Queries over the colliders of the current engine's live scene. Triggers are included;
// colliders that do not take part (disabled, or on switched-off objects) are not. Results
// are ordered nearest first (see PhysicsWorld2D.h); the single-result forms return the
// first, or null when nothing is there.
#include <vector>

#include "platform/core/Vector2.h"

namespace tx {

class Collider2D;

class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static Collider2D* OverlapCircle(Vector2 center, float radius);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    // A rectangle of `size` centred on `center`, turned by `angleDegrees`.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees = 0);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees = 0);
    // Every other collider overlapping `collider`.
    static std::vector<Collider2D*> OverlapCollider(Collider2D* collider);
};

}  // namespace tx
