#pragma once
// The world layer of pointer raycasts: the 2D colliders under a screen point, seen through
// the main camera. An engine service that registers itself with the event system when it is
// created (`PhysicsRaycaster2D::Get()` or `engine.Service<PhysicsRaycaster2D>()`); the game
// creates it once at start-up, next to the interface's raycasters.
//
// A screen point hits every collider that takes part and contains the world point under it
// (triggers too; see Physics2D). Each hit carries the sorting layer and order of the outermost
// SortingGroup over the collider's object, else of a SpriteRenderer on the object (0 and 0
// without one), and, as its distance, the
// object's world z relative to the camera, so the event system puts what is drawn in front
// first. Hits of equal standing keep the physics order (nearest first). Without a main camera
// nothing is hit.
#include <vector>

#include "platform/input/Raycaster.h"

namespace tx {

class Engine;

class PhysicsRaycaster2D : public Raycaster {
public:
    explicit PhysicsRaycaster2D(Engine& engine);

    static PhysicsRaycaster2D& Get();  // the current engine's (created and registered on first use)

    // Switched off, the raycaster stays registered but hits nothing.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    RaycasterLayer Layer() const override { return RaycasterLayer::World; }
    bool RaycastActive() const override { return enabled_; }
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) override;

private:
    bool enabled_ = true;
};

}  // namespace tx
