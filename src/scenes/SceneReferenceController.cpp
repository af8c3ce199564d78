/*
 * Copies the component's references into a per-engine service when it awakes, so static accessors
 * can reach them without an instance. Awake must run before the accessors give anything useful.
 */
#include "scenes/SceneReferenceController.h"

#include "platform/core/Engine.h"

namespace tx {
namespace {

struct Roots {
    explicit Roots(Engine&) {}
    Ref<Component> camera;
    Ref<Transform> game, gameUi, panelUi, mask;
};

Roots& R() { return Engine::Current().Service<Roots>(); }

}  // namespace

void SceneReferenceController::Awake() {
    Roots& roots = R();
    // A controller that awakes later replaces all five references, including with empty ones.
    roots.camera = sceneCamera;
    roots.game = gameRoot;
    roots.gameUi = gameUiRoot;
    roots.panelUi = panelUiRoot;
    roots.mask = maskRoot;
}

Component* SceneReferenceController::SceneCamera() { return R().camera.Get(); }
Transform* SceneReferenceController::GameRoot() { return R().game.Get(); }
Transform* SceneReferenceController::GameUiRoot() { return R().gameUi.Get(); }
Transform* SceneReferenceController::PanelUiRoot() { return R().panelUi.Get(); }
Transform* SceneReferenceController::MaskRoot() { return R().mask.Get(); }

}  // namespace tx
