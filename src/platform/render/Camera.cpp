/*
 * Maps between screen pixels and world units for an orthographic view, and finds the camera to
 * look through. Both conversions go through PixelsPerUnit, which rests on VisibleHalfHeight, so
 * the size and the width fit affect them alike.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace tx {

Camera::Camera() { SetReceivesUpdates(false); }

void Camera::SetOrthographicSize(float size) {
    // Written as a negated comparison so that NaN is refused too; size <= 0 would let it through.
    if (!(size > 0)) {
        Log::Error("Camera on \"" + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) +
                   "\": orthographic size " + std::to_string(size) + " refused (it must be above 0)");
        return;
    }
    orthographicSize_ = size;
}

void Camera::SetFitWidth(float width) {
    if (!(width >= 0)) {
        Log::Error("Camera on \"" + (GetGameObject() ? GetGameObject()->Name() : std::string("?")) + "\": fit width " +
                   std::to_string(width) + " refused (it must be 0 or above)");
        return;
    }
    fitWidth_ = width;
}

float Camera::VisibleHalfHeight() const {
    // Reflect binds the field itself, so a loaded value has not passed the setter's check; 5
    // stands in for an unusable one.
    const float size = orthographicSize_ > 0 ? orthographicSize_ : 5.0f;  // content may hold any number
    if (!(fitWidth_ > 0)) return size;
    const float aspect = static_cast<float>(PixelHeight()) / static_cast<float>(PixelWidth());
    // With size 5 and fitWidth 10, a 1080 x 1920 screen needs 10 * 0.5 * 1.78 = 8.9, which wins;
    // at 1920 x 1080 the need is 2.8, so 5 stays.
    return std::max(size, fitWidth_ * 0.5f * aspect);
}

int Camera::PixelWidth() const { return Screen::Get().Width(); }
int Camera::PixelHeight() const { return Screen::Get().Height(); }

float Camera::PixelsPerUnit() const { return static_cast<float>(PixelHeight()) / (2.0f * VisibleHalfHeight()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = GetTransform() ? GetTransform()->Position() : Vector3{};
    const float ppu = PixelsPerUnit();
    // Exact inverse of WorldToScreenPoint. At 1920 x 1080 with half height 5 a unit is 108 pixels,
    // so screen x 1068 lies 1 unit right of the camera.
    return {eye.x + (screen.x - PixelWidth() * 0.5f) / ppu, eye.y + (screen.y - PixelHeight() * 0.5f) / ppu,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = GetTransform() ? GetTransform()->Position() : Vector3{};
    const float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + PixelWidth() * 0.5f, (world.y - eye.y) * ppu + PixelHeight() * 0.5f,
            world.z - eye.z};
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (GameObject* root : World::Get().LiveScene().Roots()) {
        for (Camera* camera : root->GetComponentsInChildren<Camera>()) {
            if (!camera->IsActiveAndEnabled()) continue;
            // A tagged camera ends the search at once; an untagged one is only remembered, since a
            // tagged one may still follow.
            if (camera->main_) return camera;
            if (!first) first = camera;
        }
    }
    return first;
}

void Camera::Reflect(TypeInfo<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize_);
    t.Field("backgroundColor", &Camera::backgroundColor_);
    t.Field("main", &Camera::main_);
    t.Field("fitWidth", &Camera::fitWidth_);
}

}  // namespace tx
