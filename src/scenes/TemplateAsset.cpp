/*
 * Places a copy of a template under the root its RootType names and remembers it in
 * instantiatedObject. A persistent template gets its copy as soon as it is in memory, so
 * OnLoadToScene then finds one already there; other templates get theirs on the first
 * OnLoadToScene.
 */
#include "scenes/TemplateAsset.h"

#include <stdexcept>
#include <string>

#include "platform/content/ObjectCopier.h"
#include "scenes/SceneReferenceController.h"

namespace tx {

Transform* TemplateAsset::RootOf(TemplateRootType type) {
    switch (type) {
        case TemplateRootType::Scene: return SceneReferenceController::GameRoot();
        case TemplateRootType::GameUi: return SceneReferenceController::GameUiRoot();
        case TemplateRootType::PanelUi: return SceneReferenceController::PanelUiRoot();
        case TemplateRootType::Mask: return SceneReferenceController::MaskRoot();
        case TemplateRootType::UNKNOWN: break;
    }
    throw std::out_of_range("TemplateAsset: root type " + std::to_string(static_cast<int>(type)) + " has no root");
}

void TemplateAsset::CreateInstance() {
    Transform* root = nullptr;
    try {
        root = RootOf(RootType);
    } catch (const std::out_of_range& e) {
        // RootOf is static and cannot tell which template asked, so the name is added here.
        throw std::out_of_range(std::string(e.what()) + " (template \"" + GetGameObject()->Name() + "\")");
    }
    GameObject* instance = Instantiate(*GetGameObject(), root);
    instantiatedObject = instance;
    if (!instance) return;
    // The first component that is a DefaultActiveProvider decides; without one the copy keeps the
    // state it was made with.
    for (std::size_t i = 0; i < instance->ComponentCount(); ++i)
        if (auto* panel = dynamic_cast<DefaultActiveProvider*>(instance->ComponentAt(i))) {
            instance->SetActive(panel->DefaultActive());
            break;
        }
}

void TemplateAsset::OnLoadToMemory() {
    if (Persistent) CreateInstance();
}

void TemplateAsset::OnLoadToScene(SceneInfo*) {
    // With ForceReset the old copy goes and the reference is cleared, so the code below builds a
    // fresh one. Otherwise the copy is reused and moved behind its siblings in order.
    if (instantiatedObject && ForceReset) {
        Object::Destroy(instantiatedObject.Get());
        instantiatedObject.Reset();
    }
    if (GameObject* existing = instantiatedObject.Get()) {
        existing->GetTransform()->SetAsLastSibling();
        return;
    }
    CreateInstance();
}

void TemplateAsset::OnDestroyFromScene(SceneInfo*) {
    if (GameObject* existing = instantiatedObject.Get()) Object::Destroy(existing);
    instantiatedObject.Reset();
}

void TemplateAsset::OnReleaseFromMemory() {}

}  // namespace tx
