/*
 * Routes each localisation request to a function installed on the current engine, or to the
 * language controller when none is installed. The setters and getters share one Hooks record,
 * fetched from the engine anew on every call, so a replaced function takes effect at the next
 * request. Streams already handed out are not rerouted.
 */
#include "localisation/MlsGameHooks.h"

#include "localisation/MLSController.h"
#include "platform/core/Engine.h"

namespace tx {
namespace {

struct Hooks {
    explicit Hooks(Engine&) {}
    MlsGameHooks::GetMlsFunction getMls;
    MlsGameHooks::GetSpriteFunction getSprite;
    MlsGameHooks::InitFinishFunction initFinish;
};

// Null when no engine is current: the setters then drop the function they were given, and the
// getters fall through to their defaults.
Hooks* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<Hooks>() : nullptr;
}

}  // namespace

void MlsGameHooks::SetGetMls(GetMlsFunction function) {
    if (Hooks* h = Current()) h->getMls = std::move(function);
}

void MlsGameHooks::SetGetMultiLanguageSprite(GetSpriteFunction function) {
    if (Hooks* h = Current()) h->getSprite = std::move(function);
}

void MlsGameHooks::SetGameInitFinish(InitFinishFunction function) {
    if (Hooks* h = Current()) h->initFinish = std::move(function);
}

std::string MlsGameHooks::GetMls(const std::string& id) {
    if (Hooks* h = Current(); h && h->getMls) return h->getMls(id);
    return MLSController::GetLocalizedString(id);
}

Observable<Sprite*> MlsGameHooks::GetMultiLanguageSprite(const std::string& spName) {
    // An installed function wins even when it yields a null sprite; the controller is asked only
    // when no function is set.
    if (Hooks* h = Current(); h && h->getSprite) return h->getSprite(spName);
    if (MLSController* controller = MLSController::Instance()) return controller->GetMultiLanguageSprite(spName);
    return Observable<Sprite*>::Return(nullptr);
}

Observable<bool> MlsGameHooks::GameInitFinish() {
    if (Hooks* h = Current(); h && h->initFinish) return h->initFinish();
    return MLSController::OnInitFinish();
}

}  // namespace tx
