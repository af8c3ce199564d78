#pragma once
// An orthographic camera looking down the z axis at the 2D world.
//
// The camera's world position is the centre of the screen; `orthographicSize` is half the
// visible height in world units, so one world unit is Screen height / (2 × orthographicSize)
// pixels. The camera's rotation and scale are not applied. Screen points are in pixels with
// the origin at the lower-left corner and y up; a screen point's z is the distance in front
// of the camera (world z − camera z).
//
// `fitWidth` (world units, 0 = off) is a width the camera always shows whole: on a screen
// narrower than fitWidth × height / (2 × orthographicSize) the camera shows more height instead
// of cutting the sides, so it fits the world as a root canvas fits its reference (the width on
// tall screens, the height on wide ones).
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace tx {

class Camera : public Component {
public:
    Camera();

    float OrthographicSize() const { return orthographicSize_; }
    // Sizes that are not positive are refused (logged) and the old size kept.
    void SetOrthographicSize(float size);
    float FitWidth() const { return fitWidth_; }
    // Widths below 0 are refused (logged); 0 switches the fit off.
    void SetFitWidth(float width);
    // Half the visible height in world units: orthographicSize, or more where fitWidth needs it.
    float VisibleHalfHeight() const;
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // Tagged as the main camera.
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    // The viewport: the engine's screen size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    // Pixels per world unit on this camera.
    float PixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The first camera tagged main that is enabled on an active object of the live scene (in
    // hierarchy order); else the first enabled camera; null when there is none.
    static Camera* Main();

    static void Reflect(TypeInfo<Camera>& t);

private:
    float orthographicSize_ = 5.0f;
    float fitWidth_ = 0;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    bool main_ = false;
};

}  // namespace tx
