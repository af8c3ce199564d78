/*
 * Asks the current transition to fade out if there is one and its object is switched on, without
 * waiting for the end.
 */
#include "panels/HideTransitionOnStart.h"

#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "panels/CustomLoadingPanelScript.h"

namespace tx {

void HideTransitionOnStart::Start() {
    CustomLoadingPanelScript* transition = CustomLoadingPanelScript::Instance();
    if (transition && transition->GetGameObject()->ActiveSelf()) Tasks::Start(transition, transition->Hide());
}

}  // namespace tx
