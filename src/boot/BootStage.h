#pragma once
// The persistent stage every scene is placed on: the main camera, the world root and the
// three interface roots (game interface, panels, masks), each a screen canvas with its own
// raycaster, drawn in that order over the world. It lives in the live scene for the whole run.
namespace tx {

class GameObject;

class BootStage {
public:
    static constexpr float kCameraSize = 9.6f;  // half the reference height in world units: 100 pixels a unit
    static constexpr int kGameUiOrder = 0;
    static constexpr int kPanelUiOrder = 100;
    static constexpr int kMaskOrder = 200;

    // Builds the stage and publishes its roots (SceneReferenceController); returns its root.
    static GameObject* Create();
};

}  // namespace tx
