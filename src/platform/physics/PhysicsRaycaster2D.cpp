/*
 * Turns a screen point into pointer hits on 2D colliders. The point goes through the main camera
 * into the world, Physics2D returns the colliders there, and each becomes one RaycastResult
 * appended to the caller's list.
 */
#include "platform/physics/PhysicsRaycaster2D.h"

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace tx {

PhysicsRaycaster2D::PhysicsRaycaster2D(Engine& engine) { engine.Service<EventSystem>().AddRaycaster(*this); }

PhysicsRaycaster2D& PhysicsRaycaster2D::Get() { return Engine::Current().Service<PhysicsRaycaster2D>(); }

void PhysicsRaycaster2D::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float cameraZ = camera->GetTransform()->Position().z;
    // Only x and y are kept: the view is orthographic, so the depth passed in does not shift them.
    const Vector2 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).XY();
    for (Collider2D* collider : Physics2D::OverlapPointAll(world)) {
        GameObject* object = collider->GetGameObject();
        RaycastResult hit;
        hit.gameObject = object;
        const float z = object->GetTransform()->Position().z;
        // With the camera at z -10, an object at z 0 gets distance 10 and one at z 2 gets 12, so
        // smaller means nearer.
        hit.distance = z - cameraZ;
        // Under a sorting group the object is drawn, and so hit, where its group is.
        if (const SortingGroup* group = SortingGroup::OutermostOf(*object)) {
            hit.sortingLayer = group->SortingLayer();
            hit.sortingOrder = group->SortingOrder();
        } else if (const SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>()) {
            hit.sortingLayer = sprite->SortingLayer();
            hit.sortingOrder = sprite->SortingOrder();
        }
        // The hit lies on the object's own z plane, with the normal pointing back towards the
        // camera, which looks along +z.
        hit.worldPosition = {world.x, world.y, z};
        hit.worldNormal = {0, 0, -1};
        hits.push_back(hit);
    }
}

}  // namespace tx
