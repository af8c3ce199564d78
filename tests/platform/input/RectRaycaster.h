/*
 * Lets a test decide exactly what a raycast finds: Add() records rectangles with their distance,
 * sorting order and depth, and Raycast() appends a hit for those that contain the point. Hits come
 * out in the order of Add(), so sorting them is left to the caller.
 */
#pragma once
// A raycaster over screen rectangles, standing in for the interface and physics ones.
#include <vector>

#include "platform/input/Raycaster.h"

namespace tx::test {

class RectRaycaster : public Raycaster {
public:
    struct Area {
        Ref<GameObject> object;
        float left, bottom, right, top;
        float distance = 0;
        int sortingOrder = 0;
        int depth = 0;
    };

    explicit RectRaycaster(RaycasterLayer layer, int priority = 0) : layer_(layer), priority_(priority) {}

    void Add(GameObject* object, float left, float bottom, float right, float top, float distance = 0,
             int sortingOrder = 0, int depth = 0) {
        areas.push_back({object, left, bottom, right, top, distance, sortingOrder, depth});
    }

    RaycasterLayer Layer() const override { return layer_; }
    int SortPriority() const override { return priority_; }
    bool RaycastActive() const override { return active; }
    void Raycast(Vector2 p, std::vector<RaycastResult>& hits) override {
        ++casts;
        for (const Area& a : areas) {
            // Edges count as inside. An area whose object is gone stays listed but gives no hit.
            if (!a.object || p.x < a.left || p.x > a.right || p.y < a.bottom || p.y > a.top) continue;
            RaycastResult hit;
            hit.gameObject = a.object;
            hit.distance = a.distance;
            hit.sortingOrder = a.sortingOrder;
            hit.depth = a.depth;
            hit.worldPosition = {p.x / 100, p.y / 100, 0};
            hits.push_back(hit);
        }
    }

    std::vector<Area> areas;
    bool active = true;
    // Counts calls, not hits, which tells a raycaster that was passed over from one that found
    // nothing.
    int casts = 0;

private:
    RaycasterLayer layer_;
    int priority_;
};

}  // namespace tx::test
