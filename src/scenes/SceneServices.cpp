#include "scenes/SceneServices.h"

#include "platform/core/Engine.h"

namespace tx {
namespace {

struct Holder {
    explicit Holder(Engine&) {
        services.addEventLock = [](std::int32_t) {};
        services.removeEventLock = [](std::int32_t) {};
        // Completes at once, so BackScene, which waits for completion, still changes scene.
        services.showTransitionType2 = [](double) { return Observable<Unit>::Return(Unit{}); };
        services.switchMusic = [](std::int64_t, double) {};
        services.hideBanner = [](const std::string&) {};
    }
    SceneServices services;
};

}  // namespace

SceneServices& SceneServices::Get() { return Engine::Current().Service<Holder>().services; }

}  // namespace tx
