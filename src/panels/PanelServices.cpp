#include "panels/PanelServices.h"

#include "platform/core/Engine.h"
#include "services/AdvertismentManager.h"
#include "services/GameAnalysisManager.h"

namespace tx {

PanelServices::PanelServices(Engine&) {}

PanelServices& PanelServices::Get() { return Engine::Current().Service<PanelServices>(); }

void PanelServices::ShowRV(Callback onReward, Callback onClose, const std::string& placement) {
    const auto hook = Get().showRV;  // a copy: the hook may be replaced while it runs
    if (hook) {
        hook(std::move(onReward), std::move(onClose), placement);
        return;
    }
    AdvertismentManager::ShowRV(onReward, onClose, placement);
}

void PanelServices::SendEvent(std::int32_t kind, const std::string& eventName, const EventParams& params) {
    const auto hook = Get().sendEvent;
    if (hook) {
        hook(kind, eventName, params);
        return;
    }
    AnalyticsParams values;
    for (const auto& [name, value] : params) values.emplace(name, value);
    GameAnalysisManager::SendEvent(kind, eventName, values);
}

bool PanelServices::TipUnlocked() {
    const auto hook = Get().tipUnlocked;
    return hook && hook();
}

bool PanelServices::AnswerUnlocked() {
    const auto hook = Get().answerUnlocked;
    return hook && hook();
}

void PanelServices::MarkTipUnlock() {
    const auto hook = Get().markTipUnlock;
    if (hook) hook();
}

void PanelServices::MarkAnswerUnlock() {
    const auto hook = Get().markAnswerUnlock;
    if (hook) hook();
}

}  // namespace tx
