#pragma once
// The boot scene's component that publishes the four persistent roots every template is
// placed under, and the scene camera.
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace tx {

class SceneReferenceController : public Component {
public:
    Ref<Transform> gameRoot;
    Ref<Transform> gameUiRoot;
    Ref<Transform> panelUiRoot;
    Ref<Transform> maskRoot;
    Ref<Component> sceneCamera;  // the camera component of the scene view

    static Component* SceneCamera();
    static Transform* GameRoot();
    static Transform* GameUiRoot();
    static Transform* PanelUiRoot();
    static Transform* MaskRoot();

protected:
    void Awake() override;
};

}  // namespace tx
