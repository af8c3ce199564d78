#pragma once
// Publishes the life of its own scene object as base events: SceneObjectInit (deferred
// initialisation), SceneObjectStart (first frame), SceneObjectEnable, SceneObjectDisable,
// SceneObjectDestroy. Each message carries the object and its name.
#include "base/BehaviourInit.h"
#include "messages/EventTypes.h"

namespace tx {

class SceneObjectEventSender : public BehaviourInit {
protected:
    void Initialize() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Send(BaseEventType event);
};

}  // namespace tx
