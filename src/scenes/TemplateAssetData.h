#pragma once
// The record of a template asset: hands the loaded template's TemplateAsset component its
// memory and scene calls.
#include "platform/scene/GameObject.h"
#include "scenes/AssetData.h"

namespace tx {

class TemplateAsset;

class TemplateAssetData : public AssetData {
public:
    Ref<GameObject> asset;
    Ref<TemplateAsset> target;

    void OnLoadToScene(SceneInfo* scene) override;
    void OnDestroyFromScene(SceneInfo* scene) override;

protected:
    void InitComponents() override {}
    void OnLoadToMemory(EventMessage& message) override;
    void OnReleaseFromMemory(EventMessage& message) override;
};

}  // namespace tx
