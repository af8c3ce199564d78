/*
 * Passes an asset record's memory and scene events on to the TemplateAsset component of the loaded
 * template. Loading fills asset and target, and release clears them. While target is empty, the
 * scene calls do nothing.
 */
#include "scenes/TemplateAssetData.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneManagerState.h"
#include "scenes/TemplateAsset.h"

namespace tx {

void TemplateAssetData::OnLoadToMemory(EventMessage& message) {
    asset = dynamic_cast<GameObject*>(message.passingObject.Get());
    target = asset ? asset->GetComponent<TemplateAsset>() : nullptr;
    if (!target) {
        if (asset)
            Log::Error("template \"" + Key + "\" has no TemplateAsset component on its root; it cannot be placed");
        return;
    }
    if (target->Persistent) SceneManagerState::Get().PersistentTemplateList.push_back(this);
    target->OnLoadToMemory();
}

// The component is told first, while target still refers to it; the references are dropped last.
void TemplateAssetData::OnReleaseFromMemory(EventMessage&) {
    if (TemplateAsset* t = target.Get()) t->OnReleaseFromMemory();
    std::erase(SceneManagerState::Get().PersistentTemplateList, this);
    target.Reset();
    asset.Reset();
}

void TemplateAssetData::OnLoadToScene(SceneInfo* scene) {
    if (TemplateAsset* t = target.Get()) t->OnLoadToScene(scene);
}

void TemplateAssetData::OnDestroyFromScene(SceneInfo* scene) {
    if (Persistent) return;
    // CurrentScene is read here as the scene being entered: a template it also lists stays placed
    // instead of being destroyed and rebuilt.
    if (SceneInfo* current = SceneManagerState::Get().CurrentScene) {
        const auto& shared = current->GetChildAssets();
        if (std::find(shared.begin(), shared.end(), this) != shared.end()) return;  // the new scene keeps it
    }
    if (TemplateAsset* t = target.Get()) t->OnDestroyFromScene(scene);
}

}  // namespace tx
