#pragma once
// A loading screen driven by scene messages: a StartEnterScene message with passingBool set
// shows it (through `anim` when there is one) and holds back the placing of the new scene
// (the scene manager's instantiate lock, key 2147483647) until the scene has loaded
// (SceneLoaded); SceneInstantiated hides it while it is on. The scene manager's own
// StartEnterScene leaves passingBool unset, so only a sender that asks for it opens this panel.
//
// Content: "anim" (a show/hide controller, optional).
#include "base/BehaviourInit.h"
#include "platform/content/TypeInfo.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {

struct EventMessage;

class LoadingPanelScript : public BehaviourInit {
public:
    Ref<ActivationAnimationControllerBase> anim;

    static void Reflect(TypeInfo<LoadingPanelScript>& t);

protected:
    void Initialize() override;

private:
    void OnMessage(const EventMessage& message);
    void Show(bool show);
};

}  // namespace tx
