#pragma once
// What the scene system asks of subsystems that come later (the boot object's input lock,
// the full-screen transition, background music, the advertising banner). Each hook has a
// harmless default; the owning subsystem installs its own when it starts.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rx/Observable.h"

namespace tx {

struct SceneServices {
    std::function<void(std::int32_t key)> addEventLock;
    std::function<void(std::int32_t key)> removeEventLock;
    // Fade the full-screen transition to opaque black over `seconds`; completes when opaque.
    std::function<Observable<Unit>(double seconds)> showTransitionType2;
    std::function<void(std::int64_t soundId, double fadeSeconds)> switchMusic;
    std::function<void(const std::string& placement)> hideBanner;

    // The services of the running engine (defaults until a subsystem sets them).
    static SceneServices& Get();
};

}  // namespace tx
