/*
 * Breaks an outline into pieces and appends them to the caller's list. Cut first drops repeated
 * neighbours and makes the winding counter-clockwise, because the corner and containment tests
 * read a positive Cross as a left turn. An outline with no right turn and few enough vertices goes
 * out whole. Otherwise ears are clipped off as triangles, with a fan from the first point as the
 * last resort.
 */
#include "platform/physics/PolygonPieces.h"

#include <algorithm>
#include <cmath>

namespace tx {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, 0 when all three are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex on the
    // border of an ear blocks it.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsConvex(const std::vector<Vector2>& pts) {
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < 0) return false;
    return true;
}

// Two edges that are not neighbours cross or touch.
bool Crosses(const std::vector<Vector2>& pts) {
    const std::size_t n = pts.size();
    auto side = [](Vector2 o, Vector2 a, Vector2 b) {
        const float c = Cross(o, a, b);
        return c > 0 ? 1 : c < 0 ? -1 : 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            const Vector2 c = pts[j], d = pts[(j + 1) % n];
            const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
            if (s1 * s2 < 0 && s3 * s4 < 0) return true;
        }
    }
    return false;
}

ColliderShape2D Piece(std::vector<Vector2> vertices) {
    ColliderShape2D piece;
    piece.kind = ColliderShape2D::Kind::Polygon;
    piece.vertices = std::move(vertices);
    return piece;
}

}  // namespace

float PolygonPieces::SignedArea(const std::vector<Vector2>& pts) {
    float area = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        // Shoelace sum, positive for counter-clockwise order: the unit square adds up to 2, which
        // halves to an area of 1.
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

bool PolygonPieces::Cut(std::vector<Vector2> pts, std::vector<ColliderShape2D>& out) {
    // Drop repeated points (the closing point included).
    std::vector<Vector2> clean;
    for (Vector2 p : pts)
        if (clean.empty() || !(clean.back() == p)) clean.push_back(p);
    while (clean.size() > 1 && clean.front() == clean.back()) clean.pop_back();
    pts = std::move(clean);
    // Too few points to enclose an area: nothing is appended, yet this counts as success, so the
    // collider logs no warning.
    if (pts.size() < 3) return true;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

    if (IsConvex(pts) && pts.size() <= static_cast<std::size_t>(ColliderShape2D::MaxVertices)) {
        out.push_back(Piece(std::move(pts)));
        return true;
    }
    // Ear clipping.
    bool cleanCut = !Crosses(pts);
    while (pts.size() > 3) {
        const std::size_t n = pts.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            const std::size_t ip = (i + n - 1) % n, in = (i + 1) % n;
            const Vector2 a = pts[ip], b = pts[i], c = pts[in];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j == ip || j == i || j == in) continue;
                // Another vertex at the same place as a corner would pass the inclusive InTriangle
                // test and block a usable ear.
                if (pts[j] == a || pts[j] == b || pts[j] == c) continue;
                if (InTriangle(pts[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(Piece({a, b, c}));
            // Only the tip b goes; a and c become neighbours, and the search restarts on n - 1
            // points.
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) {
            // No ear: flat corners only, or a crossing outline. Drop a flat corner if there is
            // one; otherwise cut a fan from the first point and report.
            bool dropped = false;
            for (std::size_t i = 0; i < n && !dropped; ++i) {
                if (Cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) == 0) {
                    // The corner spans a triangle of zero area, so removing it leaves the
                    // outline's area unchanged and may free an ear.
                    pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                }
            }
            if (dropped) continue;
            cleanCut = false;
            for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
                std::vector<Vector2> tri{pts[0], pts[i], pts[i + 1]};
                // Fan triangles of a non-convex outline can come out clockwise; swapping two
                // corners turns them round.
                if (SignedArea(tri) < 0) std::swap(tri[1], tri[2]);
                out.push_back(Piece(std::move(tri)));
            }
            return false;
        }
    }
    if (Cross(pts[0], pts[1], pts[2]) > 0) out.push_back(Piece(std::move(pts)));
    return cleanCut;
}

}  // namespace tx
