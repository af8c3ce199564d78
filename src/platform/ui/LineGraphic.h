#pragma once
// A straight line of one colour between two points of its parent's local space, `thickness`
// units wide, with square ends at the points.
//
// The line is its own rectangle stretched and turned between the points: it places its
// RectTransform with the pivot at the middle of the two points, the width the distance between
// them, the height the thickness and a z rotation from the start towards the end (degrees,
// counter-clockwise). So it draws, raycasts and is found on screen as any graphic of that
// rectangle; a line of zero length covers nothing. The anchors are pinned to the parent's pivot,
// so a change of the parent's size does not move the line off its points. The line's own scale
// multiplies its length and thickness (leave it at 1).
//
// Changing a point or the thickness places the rectangle again at once. TweenEnd moves the end
// point over time (a line that draws itself); the tween targets the line and ends with it.
//
// Not a raycast target unless the content says so (a line over buttons does not take their taps).
//
// Content: "start", "end" (points in the parent's space), "thickness", and the Graphic fields
// ("color", "raycastTarget", "material").
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace tx {

class LineGraphic : public Graphic {
public:
    LineGraphic();

    Vector2 Start() const { return start_; }
    Vector2 End() const { return end_; }
    float Thickness() const { return thickness_; }
    void SetStart(Vector2 start);
    void SetEnd(Vector2 end);
    void SetPoints(Vector2 start, Vector2 end);
    // Negative thicknesses count as 0.
    void SetThickness(float thickness);

    // The distance from the start to the end, in the parent's units.
    float Length() const;
    // The direction from the start to the end in degrees, counter-clockwise from the parent's
    // x axis, in (-180, 180]; 0 for a line of zero length.
    float AngleDegrees() const;

    // Moves the end point from where it is to `end` over `duration` seconds of game time (the
    // ease, the completion and the rest are set on the returned tween).
    Tween TweenEnd(Vector2 end, double duration);

    static void Reflect(TypeInfo<LineGraphic>& t);

protected:
    void Awake() override;

private:
    // Places the rectangle over the line.
    void Place();

    Vector2 start_{};
    Vector2 end_{};
    float thickness_ = 8;
};

}  // namespace tx
