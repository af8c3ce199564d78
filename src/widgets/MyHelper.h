#pragma once
// Small helpers used across the game's screens.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds3.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tx {

class RectTransform;
class ScrollRect;
class Text;
class Transform;

class MyHelper {
public:
    enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    // True for no object and for an engine object that has been destroyed.
    template <class T>
    static bool IsNullOrDestroyed(const Ref<T>& object) {
        return !object;
    }
    // A pointer in hand: engine objects are alive until the end of the frame they were
    // destroyed in, so only null counts; plain (non-engine) objects are never "destroyed".
    template <class T>
    static bool IsNullOrDestroyed(const T* object) {
        return object == nullptr;
    }
    template <class T>
    static bool IsNullOrDestroyed(const std::shared_ptr<T>& object) {
        return object == nullptr;
    }

    // A new random 16-byte identifier in Base64, with "=" and "+" removed.
    static std::string CreateGUIDString();

    // The world size the main camera shows: its world points of the screen's top-right corner
    // minus those of the bottom-left corner. (0, 0, 0) without a camera (logged).
    static Vector3 VisibleWorldSize();
    // Moves `target`'s world position by one visible height up or down, or one visible width
    // left or right, at once.
    static void SetOutOfScene(Transform* target, Direction dir);
    // The same move as a tween of the world position over `duration` seconds with `ease`,
    // relative to where the target is now; with `setFrom` it runs the other way: the target
    // starts one screen away and ends where it is now. An inactive tween for no target.
    static Tween MoveOutOfScene(Transform* target, Direction dir, double duration, Ease ease, bool setFrom);

    // The box, in `target`'s local space, around the four world corners of `source`'s
    // rectangle; all zero when `source` is missing (or `target` is).
    static Bounds3 TransformBoundsTo(const RectTransform* source, const Transform* target);

    // A distance in the scroll view's viewport space as a normalised scroll amount along
    // `axis` (0 = x, 1 = y, 2 = z; anything else throws std::out_of_range "Invalid Vector3
    // index!"): distance / (content size − viewport size). The viewport is the scroll view's
    // own rectangle when it has none; no content measures as an empty box. When content and
    // viewport are the same size along the axis there is nothing to scroll: 0.
    static float NormalizeScrollDistance(const ScrollRect* scrollRect, int axis, float distance);
    // The normalised scroll position (vertical for axis 1, else horizontal) that brings the
    // centre of `target` to the centre of the viewport, clamped to 0..1.
    static float GetNormalizedPosition(const ScrollRect* scrollRect, const RectTransform* target, int axis);

    // Splits `origin` into pieces that each fit the label `text` (its settings and rectangle):
    // each piece is as many characters as the label shows of what is left (at least one).
    // A rich label is cut by the text it shows (tags removed). Empty text: no pieces.
    static std::vector<std::string> CutText(const Text* text, const std::string& origin);
};

}  // namespace tx
