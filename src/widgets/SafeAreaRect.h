#pragma once
// Fits an interface rectangle to the screen's safe area (clear of notches and rounded
// corners) by setting its anchors to the safe area's share of the canvas's pixel rectangle.
//
// Every live SafeAreaRect is listed in `helpers`, in the order they were created. The static
// handlers are for whoever watches the screen (the back-end or a screen watcher): each records
// what changed; OrientationChanged and ResolutionChanged raise OnResolutionOrOrientationChanged,
// SafeAreaChanged re-applies every helper. The class-level state is reset with each engine.
//
// The anchors are safe area / canvas pixel size, both in screen pixels; with a letterboxed
// canvas (a screen wider than the reference) the safe area is measured from the screen's
// corner, not the canvas's.
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/Screen.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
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
