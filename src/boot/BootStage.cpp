#include "boot/BootStage.h"

#include <string>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneReferenceController.h"

namespace tx {

std::filesystem::path BootStage::TemplateFile(const std::filesystem::path& contentFolder) {
    return contentFolder / "Boot" / "Stage.template.json";
}

GameObject* BootStage::Create(const std::filesystem::path& stageTemplate) {
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::LoadFile(stageTemplate, &problems);
    for (const ContentProblem& p : problems)
        Log::Error("stage: " + p.file + (p.path.empty() ? "" : ": " + p.path) + ": " + p.message);
    if (!original) {
        Log::Error("stage: " + stageTemplate.string() + " cannot be read; there is nothing to place the game on");
        return nullptr;
    }
    // The stage must publish every root before anything is placed on it.
    const auto* refs = original->GetComponentInChildren<SceneReferenceController>();
    if (!refs || !refs->gameRoot || !refs->gameUiRoot || !refs->panelUiRoot || !refs->maskRoot) {
        Log::Error("stage: " + stageTemplate.string() + " has no SceneReferenceController with its four roots");
        return nullptr;
    }
    GameObject* game = Instantiate(*original);
    game->SetName(original->Name());
    GameObject::DontDestroyOnLoad(game);
    // The boot object's own root (the game manager's place), so that the live scene has the
    // two roots deferred initialisation (BehaviourInit) waits for.
    GameObject::DontDestroyOnLoad(GameObject::Create("Boot"));
    return game;
}

}  // namespace tx
