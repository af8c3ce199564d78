/*
 * Turns a node's completion into a call to the level entry pop-up's Show. It looks up the level,
 * then the pop-up, then works out the point to grow from, and gives up with a log entry if either
 * lookup fails.
 */
#include "level/view/LevelEnterPanelAction.h"

#include "level/LevelManager.h"
#include "level/view/LevelEnterSelectionPanelScript.h"
#include "level/view/LevelItemCellScript.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace tx {

void LevelEnterPanelAction::Reflect(TypeInfo<LevelEnterPanelAction>& t) {
    t.Field("level", &LevelEnterPanelAction::level);
    t.Field("anchor", &LevelEnterPanelAction::anchor);
}

void LevelEnterPanelAction::OnComplete() {
    // Set ahead of the early returns, so an unknown level or a missing pop-up does not hold up the
    // node.
    FinishActing = true;
    const std::string where = "LevelEnterPanelAction on \"" + GetGameObject()->Name() + "\"";
    LevelInfo* target = LevelManager::FindLevel(level);
    if (!target) {
        Log::Error(where + ": there is no level \"" + level + "\"");
        return;
    }
    LevelEnterSelectionPanelScript* panel = LevelEnterSelectionPanelScript::Instance();
    if (!panel) {
        Log::Warning(where + ": no level entry pop-up in the loaded scenes");
        return;
    }
    // Without an anchor the pop-up starts from its root's present position, or from zero if it has
    // no root.
    Vector3 at = panel->root ? panel->root->Position() : Vector3{};
    if (GameObject* a = anchor.Get()) {
        at = a->GetTransform()->Position();
        // An object of the picture is seen through the camera; one of an interface is where it is.
        if (!a->GetComponentInParent<Canvas>()) at = LevelItemCellScript::PictureToInterface(at, panel->root.Get());
    }
    panel->Show(at, target);
}

}  // namespace tx
