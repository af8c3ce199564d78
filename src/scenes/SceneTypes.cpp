#include "scenes/SceneTypes.h"

#include "platform/content/ContentTypes.h"
#include "scenes/SceneReferenceController.h"
#include "scenes/TemplateAsset.h"

namespace tx {
namespace {

void ReflectTemplateAsset(TypeInfo<TemplateAsset>& t) {
    t.Field("Persistent", &TemplateAsset::Persistent)
        .Field("RootType", &TemplateAsset::RootType)
        .Field("ForceReset", &TemplateAsset::ForceReset)
        .Field("SortingOrder", &TemplateAsset::SortingOrder);
}

void ReflectSceneReferences(TypeInfo<SceneReferenceController>& t) {
    t.Field("gameRoot", &SceneReferenceController::gameRoot)
        .Field("gameUiRoot", &SceneReferenceController::gameUiRoot)
        .Field("panelUiRoot", &SceneReferenceController::panelUiRoot)
        .Field("maskRoot", &SceneReferenceController::maskRoot)
        .Field("sceneCamera", &SceneReferenceController::sceneCamera);
}

}  // namespace

void RegisterSceneTypes() {
    ContentTypes::RegisterEnum<TemplateRootType>("TemplateRootType", {{"UNKNOWN", TemplateRootType::UNKNOWN},
                                                                      {"Scene", TemplateRootType::Scene},
                                                                      {"GameUi", TemplateRootType::GameUi},
                                                                      {"PanelUi", TemplateRootType::PanelUi},
                                                                      {"Mask", TemplateRootType::Mask}});
    ContentTypes::RegisterComponent<TemplateAsset>("TemplateAsset", &ReflectTemplateAsset);
    ContentTypes::RegisterComponent<SceneReferenceController>("SceneReferenceController", &ReflectSceneReferences);
}

}  // namespace tx
