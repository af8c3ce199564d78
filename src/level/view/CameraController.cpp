/*
 * Gives the render service a full-screen material when switched on and withdraws it when switched
 * off.
 */
#include "level/view/CameraController.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"

namespace tx {

void CameraController::Reflect(TypeInfo<CameraController>& t) { t.Field("mat", &CameraController::mat); }

void CameraController::Apply() {
    RenderService::Get().SetPostProcess(&mat);
    applied_ = true;
}

void CameraController::OnEnable() { Apply(); }

void CameraController::OnDisable() {
    // Once no engine is current, the render service is not asked for.
    if (!applied_ || !Engine::TryCurrent()) return;
    applied_ = false;
    RenderService::Get().SetPostProcess(nullptr);
}

}  // namespace tx
