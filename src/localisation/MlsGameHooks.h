#pragma once
// The localisation shortcuts the game manager offers (GetMls, GetMultiLanguageSprite) and its
// start-up signal, as the localisation components reach them. By default they go straight to
// the language controller, which is what the game manager's own shortcuts do; the game manager
// installs its own once it exists. Per engine: a new engine starts with the defaults.
#include <functional>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/rx/Observable.h"

namespace tx {

class MlsGameHooks {
public:
    using GetMlsFunction = std::function<std::string(const std::string& id)>;
    using GetSpriteFunction = std::function<Observable<Sprite*>(const std::string& spName)>;
    using InitFinishFunction = std::function<Observable<bool>()>;

    // Empty functions bring the defaults back.
    static void SetGetMls(GetMlsFunction function);
    static void SetGetMultiLanguageSprite(GetSpriteFunction function);
    static void SetGameInitFinish(InitFinishFunction function);

    // Default: MLSController::GetLocalizedString.
    static std::string GetMls(const std::string& id);
    // Default: the controller's GetMultiLanguageSprite (null when there is no controller).
    static Observable<Sprite*> GetMultiLanguageSprite(const std::string& spName);
    // true once the game has started, then completion. Default: MLSController::OnInitFinish.
    static Observable<bool> GameInitFinish();
};

}  // namespace tx
