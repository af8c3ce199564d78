#include "panels/PanelServices.h"

#include "base/Adverts.h"
#include "platform/core/Engine.h"

namespace tx {

PanelServices& PanelServices::Get() { return Engine::Current().Service<PanelServices>(); }

void PanelServices::ShowRV(Callback onReward, Callback onClose, const std::string& placement) {
    const auto hook = Get().showRV;  // a copy: the recorder may be replaced while it runs
    if (hook) {
        hook(std::move(onReward), std::move(onClose), placement);
        return;
    }
    Adverts::Get().ShowRV(std::move(onReward), std::move(onClose), placement);
}

}  // namespace tx
