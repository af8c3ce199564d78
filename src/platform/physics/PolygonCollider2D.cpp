/*
 * Turns object-space points into world points for callers and into convex pieces for the physics
 * shape. Both paths add the offset before scaling, so the offset grows with the object. Only
 * WorldPoints applies rotation and position; BuildPieces passes a merely scaled outline to
 * PolygonPieces::Cut.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/content/TypeInfo.h"
#include "platform/core/Log.h"
#include "platform/physics/PolygonPieces.h"
#include "platform/physics/Pose2D.h"
#include "platform/scene/GameObject.h"

namespace tx {

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::Reflect(TypeInfo<PolygonCollider2D>& t) { t.Field("points", &PolygonCollider2D::points_); }

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vector2> out;
    const Transform* transform = GetTransform();
    if (!transform) return out;
    const Pose2D pose = Pose2D::Of(*transform);
    out.reserve(points_.size());
    // With offset (1, 0) and scale (2, 2), the point (0.5, 0.5) becomes (3, 1) before the pose
    // turns and moves it.
    for (Vector2 p : points_) out.push_back(pose.Apply(Vector2::Scale(p + Offset(), pose.scale)));
    return out;
}

void PolygonCollider2D::BuildPieces(Vector2 scale, std::vector<ColliderShape2D>& out) const {
    std::vector<Vector2> outline;
    outline.reserve(points_.size());
    for (Vector2 p : points_) outline.push_back(Vector2::Scale(p + Offset(), scale));
    // Cut comes first in the condition, so pieces are appended on each rebuild; the flag only
    // silences repeated warnings.
    if (!PolygonPieces::Cut(std::move(outline), out) && !crossingReported_) {
        crossingReported_ = true;
        const GameObject* object = GetGameObject();
        Log::Warning("PolygonCollider2D on '" + (object ? GetTransform()->Path() : std::string("?")) +
                     "': the outline crosses itself; its shape is approximate");
    }
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.push_back(static_cast<float>(points_.size()));
    for (Vector2 p : points_) {
        key.push_back(p.x);
        key.push_back(p.y);
    }
}

}  // namespace tx
