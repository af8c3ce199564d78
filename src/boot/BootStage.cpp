#include "boot/BootStage.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneReferenceController.h"

namespace tx {
namespace {

Transform* CanvasRoot(const char* name, Transform* parent, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return go->GetTransform();
}

}  // namespace

GameObject* BootStage::Create() {
    // Built in a holder scene, then moved into the live scene in one step, so that the roots
    // are complete when the scene layer first sees them.
    Scene& holder = World::Get().CreateHolderScene("boot");
    GameObject* boot = GameObject::CreateIn("SceneReference", holder);
    auto* refs = boot->AddComponent<SceneReferenceController>();

    GameObject* cameraObject = GameObject::Create("Main Camera", boot->GetTransform());
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(kCameraSize);
    camera->SetMain(true);
    camera->SetBackgroundColor({0.09f, 0.10f, 0.13f, 1});
    refs->sceneCamera = Ref<Component>(camera);

    refs->gameRoot = GameObject::Create("GameRoot", boot->GetTransform())->GetTransform();
    refs->gameUiRoot = CanvasRoot("GameUiRoot", boot->GetTransform(), kGameUiOrder);
    refs->panelUiRoot = CanvasRoot("PanelUiRoot", boot->GetTransform(), kPanelUiOrder);
    refs->maskRoot = CanvasRoot("MaskRoot", boot->GetTransform(), kMaskOrder);

    GameObject* game = GameObject::Create("Game");
    GameObject::DontDestroyOnLoad(game);
    boot->GetTransform()->SetParent(game->GetTransform());
    // The boot object's own root (the game manager's place), so that the live scene has the
    // two roots deferred initialisation (BehaviourInit) waits for.
    GameObject::DontDestroyOnLoad(GameObject::Create("Boot"));
    return game;
}

}  // namespace tx
