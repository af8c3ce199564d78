#pragma once
// Fits an interface rectangle to the screen's safe area (clear of notches and rounded
// corners) by setting its anchors to the safe area's share of the canvas's pixel rectangle.
//
// Every live SafeAreaRect is listed in `helpers`, in the order they were created. The static
// handlers are for whoever watches the screen (the back-end or a screen watcher): each records
// what changed; OrientationChanged and ResolutionChanged raise OnResolutionOrOrientationChanged,
// SafeAreaChanged re-applies every helper. The class-level state is reset with each engine.
//
// The anchors are the safe area's share of the canvas's pixel rectangle, measured from the
// canvas's lower-left corner; with a letterboxed canvas (a screen wider than the reference,
// bars beside the canvas) the part of the safe area outside the canvas is left out, so the
// anchors stay within 0..1. A canvas that covers the screen gets safe area / screen size.
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/Screen.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace tx {


class SafeAreaRect : public Component {
public:
    SafeAreaRect();

    static std::vector<Ref<SafeAreaRect>> helpers;
    static Subject<Unit> OnResolutionOrOrientationChanged;
    static bool screenChangeVarsInitialized;
    static ScreenOrientation lastOrientation;
    static Vector2 lastResolution;
    static ScreenRect lastSafeArea;

    // Sets the anchors of the object's rectangle from the current safe area (nothing without
    // a rectangle).
    void ApplySafeArea();

    // Records the screen's orientation and resolution, then raises the event.
    static void OrientationChanged();
    // Records the resolution, then raises the event.
    static void ResolutionChanged();
    // Records the safe area, then applies it to every helper in list order.
    static void SafeAreaChanged();

    // The anchors that cover `area` (screen pixels) on a canvas drawn at `canvasPixels`.
    struct Anchors {
        Vector2 min, max;
    };
    static Anchors AnchorsFor(const ScreenRect& area, const Rect& canvasPixels);

    Canvas* GetCanvas() const { return canvas_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void EnsureReset();

    Ref<Canvas> canvas_;
    Ref<RectTransform> rect_;
};

}  // namespace tx
