#pragma once
// The localisation shortcuts of the game manager (GetMls, GetMultiLanguageSprite) and its
// start-up signal, as the localisation components reach them. The role's own bodies go
// straight to the language controller, which is also what the game manager's shortcuts do;
// the game manager plays the role while it lives.
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/core/Seat.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace tx {

class MlsGameLink {
public:
    virtual ~MlsGameLink() = default;
    // The text of `id` (MLSController::GetLocalizedString).
    virtual std::string GetMls(const std::string& id);
    // The language's picture of `spName` (null when there is no controller).
    virtual Observable<Sprite*> GetMultiLanguageSprite(const std::string& spName);
    // true once the game has started, then completion (MLSController::OnInitFinish).
    virtual Observable<bool> GameInitFinish();
    // One Unit each time the language table is built or grows (MLSController::OnTableBuilt).
    virtual Observable<Unit> TableBuilt();

    static MlsGameLink& Get() { return Seat<MlsGameLink>::Get(); }
};

}  // namespace tx
