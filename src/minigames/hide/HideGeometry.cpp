/*
 * Answers whether one outline lies wholly inside another, and turns colliders into world outlines
 * for that question. Inside first tests the corners with Contains, then cuts each inner edge where
 * Meetings finds the outer outline and tests the middle of each piece. Contains and Meetings share
 * OnSegment and one tolerance, so touching the boundary is judged alike in both.
 */
#include "minigames/hide/HideGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

constexpr float kEpsilon = 1e-5f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The cross product is the distance from the line times the segment's length, so the tolerance
// grows with length. The dot product then places the point between the ends: 0 at a, the squared
// length at b.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    if (std::fabs(Cross(ab, ap)) > kEpsilon * std::max(1.0f, length)) return false;
    const float dot = ab.x * ap.x + ab.y * ap.y;
    return dot >= -kEpsilon && dot <= ab.x * ab.x + ab.y * ab.y + kEpsilon;
}

// Where segment p→q meets segment a→b, as parameters along p→q (0 at p, 1 at q): a crossing
// point, or the ends of an overlap of collinear segments.
void Meetings(Vector2 p, Vector2 q, Vector2 a, Vector2 b, std::vector<float>& at) {
    const Vector2 r = q - p, s = b - a;
    const float denom = Cross(r, s);
    const float rr = r.x * r.x + r.y * r.y;
    auto along = [&](Vector2 point) { return rr > 0 ? ((point.x - p.x) * r.x + (point.y - p.y) * r.y) / rr : 0.0f; };
    // Parallel segments have no single crossing, and dividing by denom would fail. Only ends of
    // a→b lying on p→q are added, which for collinear segments bounds the shared stretch.
    if (std::fabs(denom) <= kEpsilon) {
        for (Vector2 end : {a, b})
            if (OnSegment(end, p, q)) at.push_back(along(end));
        return;
    }
    // For p (0,0), q (4,0), a (1,−1), b (1,1): denom is 8, t is 2/8 = 0.25 and u is 4/8 = 0.5, so
    // the meeting is a quarter of the way along p→q.
    const float t = Cross(a - p, s) / denom;
    const float u = Cross(a - p, r) / denom;
    if (t >= -kEpsilon && t <= 1 + kEpsilon && u >= -kEpsilon && u <= 1 + kEpsilon) at.push_back(t);
}

}  // namespace

bool HideGeometry::Contains(const Outline& polygon, Vector2 point) {
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = polygon[i], b = polygon[j];
        if (OnSegment(point, a, b)) return true;
        // Counts crossings to the right of the point; an odd number means inside. Using > on both
        // ends counts a shared corner once and skips level edges, so b.y − a.y is never zero
        // below.
        if ((a.y > point.y) != (b.y > point.y)) {
            const float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < x) inside = !inside;
        }
    }
    return inside;
}

bool HideGeometry::Inside(const Outline& inner, const Outline& outer) {
    if (inner.size() < 3 || outer.size() < 3) return false;
    for (Vector2 v : inner)
        if (!Contains(outer, v)) return false;
    // Each edge of `inner`, cut where it meets `outer`'s edges: every piece between two
    // meetings lies wholly in or wholly out, so its middle tells.
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const Vector2 p = inner[i], q = inner[(i + 1) % inner.size()];
        // The two ends are seeded so that an uncut edge still gives one piece, tested at 0.5. Cuts
        // at 0.25 and 0.75 give middles 0.125, 0.5 and 0.875.
        std::vector<float> at{0.0f, 1.0f};
        for (std::size_t j = 0; j < outer.size(); ++j) Meetings(p, q, outer[j], outer[(j + 1) % outer.size()], at);
        std::sort(at.begin(), at.end());
        for (std::size_t k = 0; k + 1 < at.size(); ++k) {
            const float a = std::clamp(at[k], 0.0f, 1.0f), b = std::clamp(at[k + 1], 0.0f, 1.0f);
            // An edge through a corner of `outer` meets two of its edges at the same place; the
            // empty piece between them is skipped.
            if (b - a <= kEpsilon) continue;
            const float m = (a + b) * 0.5f;
            if (!Contains(outer, p + (q - p) * m)) return false;
        }
    }
    return true;
}

std::optional<HideGeometry::Outline> HideGeometry::WorldOutline(const Collider2D* collider) {
    if (!collider) return std::nullopt;
    if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(collider)) return polygon->WorldPoints();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(collider)) {
        const Transform* t = box->GetTransform();
        if (!t) return std::nullopt;
        const Vector2 half = box->Size() * 0.5f, o = box->Offset();
        Outline out;
        // The corners go round the box in order, since neighbours in an outline form its edges.
        // The offset is added before the transform: size (2,4) with offset (1,0) spans x 0 to 2
        // and y −2 to 2 locally.
        for (Vector2 corner :
             {Vector2{-half.x, -half.y}, Vector2{half.x, -half.y}, Vector2{half.x, half.y}, Vector2{-half.x, half.y}}) {
            const Vector3 world = t->TransformPoint({o.x + corner.x, o.y + corner.y, 0});
            out.push_back({world.x, world.y});
        }
        return out;
    }
    return std::nullopt;
}

}  // namespace tx
