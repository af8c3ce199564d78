/*
 * Compares the item bar's focused cell with the cell made for one item point. Both sides are read
 * afresh on each call and nothing is cached, so the answer follows the player's selection.
 */
#include "level/LevelItemFocusCheck.h"

#include "level/LevelItemPoint.h"
#include "level/LevelView.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

LevelItemFocusCheck::LevelItemFocusCheck() { SetReceivesUpdates(false); }
LevelItemFocusCheck::~LevelItemFocusCheck() = default;

void LevelItemFocusCheck::Reflect(TypeInfo<LevelItemFocusCheck>& t) { t.Field("item", &LevelItemFocusCheck::item); }

void LevelItemFocusCheck::Awake() {
    if (!item)
        Log::Error("LevelItemFocusCheck on \"" + GetTransform()->Path() +
                   "\": no item (LevelItemPoint) is set, so the check never holds");
}

bool LevelItemFocusCheck::Check() {
    const LevelItemPoint* point = item.Get();
    // Without this guard, a point that has no cell yet would match a bar reporting a null focused
    // cell, and the check would hold.
    if (!point || !point->TargetCell()) return false;
    return LevelView::Items().FocusedItemCell() == point->TargetCell();
}

bool LevelItemFocusCheck::AllHold(const GameObject& object) {
    for (LevelItemFocusCheck* check : object.GetComponents<LevelItemFocusCheck>())
        if (!check->Check()) return false;
    return true;
}

}  // namespace tx
