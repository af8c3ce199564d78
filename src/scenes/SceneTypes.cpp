/*
 * Describes the scene system's components, records and data assets to the content system, so that
 * they can be built from content data. Each Reflect function ties content field names to members
 * of one class, and RegisterSceneTypes hands those functions over together with the type names.
 * The name strings are what content refers to, so renaming one breaks content that uses it, even
 * if the member keeps its name.
 */
#include "scenes/SceneTypes.h"

#include "platform/content/ContentTypes.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "scenes/TemplateAsset.h"

namespace tx {
namespace {

// instantiatedObject is left out on purpose of this list: it holds the live instance made at run
// time and is not a content setting.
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

void ReflectAssetData(TypeInfo<AssetData>& t) {
    t.Field("Key", &AssetData::Key)
        .Field("Persistent", &AssetData::Persistent)
        .Field("InstantiateOrder", &AssetData::InstantiateOrder);
}

void ReflectGroup(TypeInfo<RemoteAssetGroup>& t) {
    t.Field("childAssetsKey", &RemoteAssetGroup::childAssetsKey, AssetKind::Any)
        .Field("childGroups", &RemoteAssetGroup::childGroups);
}

// Lists only what SceneInfo adds; childAssetsKey and childGroups come from RemoteAssetGroup, which
// is named as its base at registration.
void ReflectScene(TypeInfo<SceneInfo>& t) {
    t.Field("relatedScenes", &SceneInfo::relatedScenes).Field("backScene", &SceneInfo::backScene);
}

void ReflectManager(TypeInfo<SceneInfoManager>& t) {
    t.Field("TemplateAssets", &SceneInfoManager::TemplateAssets)
        .Field("DataAssets", &SceneInfoManager::DataAssets)
        .Field("LevelSelectionScene", &SceneInfoManager::LevelSelectionScene)
        .Field("LevelScene", &SceneInfoManager::LevelScene)
        .Field("sceneInfoList", &SceneInfoManager::sceneInfoList)
        .Field("assetsGroupList", &SceneInfoManager::assetsGroupList);
}

}  // namespace

void RegisterSceneTypes() {
    // Content gives a root type by one of these names, so a new enumerator needs an entry here as
    // well as a root in TemplateAsset::RootOf.
    ContentTypes::RegisterEnum<TemplateRootType>("TemplateRootType", {{"UNKNOWN", TemplateRootType::UNKNOWN},
                                                                      {"Scene", TemplateRootType::Scene},
                                                                      {"GameUi", TemplateRootType::GameUi},
                                                                      {"PanelUi", TemplateRootType::PanelUi},
                                                                      {"Mask", TemplateRootType::Mask}});
    ContentTypes::RegisterComponent<TemplateAsset>("TemplateAsset", &ReflectTemplateAsset);
    ContentTypes::RegisterComponent<SceneReferenceController>("SceneReferenceController", &ReflectSceneReferences);
    ContentTypes::RegisterRecord<AssetData>("AssetData", &ReflectAssetData);
    // The empty reflector means no content fields beyond those of AssetData. The record's asset
    // and target are filled when the template loads.
    ContentTypes::RegisterRecord<TemplateAssetData, AssetData>(
        "TemplateAssetData", +[](TypeInfo<TemplateAssetData>&) {});
    ContentTypes::RegisterRecord<DataAssetData, AssetData>(
        "DataAssetData", +[](TypeInfo<DataAssetData>&) {});
    ContentTypes::RegisterDataAsset<RemoteAssetGroup>("RemoteAssetGroup", &ReflectGroup);
    // The second type argument names the base, which is registered just above.
    ContentTypes::RegisterDataAsset<SceneInfo, RemoteAssetGroup>("SceneInfo", &ReflectScene);
    ContentTypes::RegisterDataAsset<SceneInfoManager>("SceneInfoManager", &ReflectManager);
}

}  // namespace tx
