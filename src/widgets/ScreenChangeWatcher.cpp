/*
 * Registers a check in the engine's Frame phase that turns differences between the live screen and
 * SafeAreaRect's recorded values into at most two handler calls a frame.
 */
#include "widgets/ScreenChangeWatcher.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "widgets/SafeAreaRect.h"

namespace tx {

ScreenChangeWatcher::ScreenChangeWatcher(Engine& engine) {
    engine.AddPhaseHook(FramePhase::Frame, [] { Check(); });
}

void ScreenChangeWatcher::Start() { Engine::Current().Service<ScreenChangeWatcher>(); }

void ScreenChangeWatcher::Check() {
    if (!SafeAreaRect::screenChangeVarsInitialized) return;  // no safe-area rectangle has looked yet
    const Screen& screen = Screen::Get();
    const Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // Orientation wins over size: turning from 1080x1920 to 1920x1080 changes both, yet only
    // OrientationChanged is called.
    if (screen.Orientation() != SafeAreaRect::lastOrientation)
        SafeAreaRect::OrientationChanged();
    else if (!(size == SafeAreaRect::lastResolution))
        SafeAreaRect::ResolutionChanged();
    if (!(screen.SafeArea() == SafeAreaRect::lastSafeArea)) SafeAreaRect::SafeAreaChanged();
}

}  // namespace tx
