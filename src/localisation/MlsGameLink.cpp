/*
 * Forwards the role's default bodies to MLSController; only the picture request needs a controller
 * instance.
 */
#include "localisation/MlsGameLink.h"

#include "localisation/MLSController.h"

namespace tx {

std::string MlsGameLink::GetMls(const std::string& id) { return MLSController::GetLocalizedString(id); }

Observable<Sprite*> MlsGameLink::GetMultiLanguageSprite(const std::string& spName) {
    if (MLSController* controller = MLSController::Instance()) return controller->GetMultiLanguageSprite(spName);
    // Yields one null rather than nothing, so a subscriber taking First() still gets a value.
    return Observable<Sprite*>::Return(nullptr);
}

Observable<bool> MlsGameLink::GameInitFinish() { return MLSController::OnInitFinish(); }

Observable<Unit> MlsGameLink::TableBuilt() { return MLSController::OnTableBuilt(); }

}  // namespace tx
