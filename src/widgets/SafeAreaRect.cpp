/*
 * Anchors rectangles to the safe area and keeps the last known screen state in statics shared by
 * all instances. Awake lists the component, caches its canvas and rectangle, and applies the
 * anchors once. After that only SafeAreaChanged re-applies them from here; the other two handlers
 * record values and raise the event, leaving the anchors alone.
 */
#include "widgets/SafeAreaRect.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tx {

std::vector<Ref<SafeAreaRect>> SafeAreaRect::helpers;
Subject<Unit> SafeAreaRect::OnResolutionOrOrientationChanged;
bool SafeAreaRect::screenChangeVarsInitialized = false;
ScreenOrientation SafeAreaRect::lastOrientation = ScreenOrientation::Portrait;
Vector2 SafeAreaRect::lastResolution{0, 0};
ScreenRect SafeAreaRect::lastSafeArea{};

namespace {

Vector2 CurrentResolution() {
    const Screen& screen = Screen::Get();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

}  // namespace

SafeAreaRect::SafeAreaRect() { SetReceivesUpdates(false); }

void SafeAreaRect::EnsureReset() {
    // The static local makes the registration happen once per process, however many callers pass
    // through. The registered function clears the list and the recorded values, so they do not
    // carry over from one engine to the next.
    static const bool registered = [] {
        Engine::AddStaticReset([] {
            helpers.clear();
            OnResolutionOrOrientationChanged = Subject<Unit>();
            screenChangeVarsInitialized = false;
            lastOrientation = ScreenOrientation::Portrait;
            lastResolution = {0, 0};
            lastSafeArea = {};
        });
        return true;
    }();
    (void)registered;
}

void SafeAreaRect::Awake() {
    EnsureReset();
    Ref<SafeAreaRect> self(this);
    if (std::find(helpers.begin(), helpers.end(), self) == helpers.end()) helpers.push_back(self);
    canvas_ = GetGameObject()->GetComponentInParent<Canvas>();
    rect_ = GetComponent<RectTransform>();
    // Only the first instance after a reset records the screen's state; later ones leave the
    // values to the handlers.
    if (!screenChangeVarsInitialized) {
        const Screen& screen = Screen::Get();
        lastOrientation = screen.Orientation();
        lastResolution = CurrentResolution();
        lastSafeArea = screen.SafeArea();
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void SafeAreaRect::OnDestroy() {
    const SafeAreaRect* self = this;
    // Also drops entries whose object has already gone.
    std::erase_if(helpers, [self](const Ref<SafeAreaRect>& h) { return !h || h.Get() == self; });
}

void SafeAreaRect::ApplySafeArea() {
    RectTransform* rect = rect_.Get();
    if (!rect) return;
    const Screen& screen = Screen::Get();
    Rect pixels{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    if (const Canvas* canvas = canvas_.Get()) pixels = canvas->Layout().pixelRect;
    // AnchorsFor divides by these sizes, so zero must not get through; the negated comparison also
    // stops NaN.
    if (!(pixels.width > 0) || !(pixels.height > 0)) return;
    const Anchors anchors = AnchorsFor(screen.SafeArea(), pixels);
    rect->SetAnchors(anchors.min, anchors.max);
    rect->RefreshHierarchy();
}

// Take a canvas at x 100, 1800 wide, and a safe area from x 50 to 1950. The left share is (50 -
// 100) / 1800, clamped to 0; the right is (1950 - 100) / 1800, about 1.03, clamped to 1. The
// canvas sizes must be positive.
SafeAreaRect::Anchors SafeAreaRect::AnchorsFor(const ScreenRect& area, const Rect& canvasPixels) {
    // Measured from the canvas's corner: a letterboxed canvas (bars beside it) starts inside the
    // screen. What lies outside the canvas is no part of it, so the anchors stay within 0..1.
    auto share = [](float at, float from, float size) { return std::clamp((at - from) / size, 0.0f, 1.0f); };
    Anchors out;
    out.min = {share(area.x, canvasPixels.x, canvasPixels.width), share(area.y, canvasPixels.y, canvasPixels.height)};
    out.max = {share(area.x + area.width, canvasPixels.x, canvasPixels.width),
               share(area.y + area.height, canvasPixels.y, canvasPixels.height)};
    return out;
}

void SafeAreaRect::OrientationChanged() {
    EnsureReset();
    // The values are stored before the event is raised, so that subscribers read the new ones.
    lastOrientation = Screen::Get().Orientation();
    lastResolution = CurrentResolution();
    OnResolutionOrOrientationChanged.OnNext(Unit{});
}

void SafeAreaRect::ResolutionChanged() {
    EnsureReset();
    lastResolution = CurrentResolution();
    OnResolutionOrOrientationChanged.OnNext(Unit{});
}

void SafeAreaRect::SafeAreaChanged() {
    EnsureReset();
    lastSafeArea = Screen::Get().SafeArea();
    const std::vector<Ref<SafeAreaRect>> list = helpers;  // a helper may come or go meanwhile
    // A helper destroyed during the loop is still in the copy, but its reference gives null and is
    // skipped.
    for (const auto& helper : list)
        if (SafeAreaRect* h = helper.Get()) h->ApplySafeArea();
}

}  // namespace tx
