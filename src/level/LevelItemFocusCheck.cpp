#include "level/LevelItemFocusCheck.h"

#include "level/LevelItemPoint.h"
#include "level/LevelViewHooks.h"
#include "platform/scene/GameObject.h"

namespace tx {

LevelItemFocusCheck::LevelItemFocusCheck() { SetReceivesUpdates(false); }
LevelItemFocusCheck::~LevelItemFocusCheck() = default;

void LevelItemFocusCheck::Reflect(TypeInfo<LevelItemFocusCheck>& t) { t.Field("item", &LevelItemFocusCheck::item); }

bool LevelItemFocusCheck::Check() {
    const LevelItemPoint* point = item.Get();
    if (!point || !point->TargetCell()) return false;
    const auto& focused = LevelViewHooks::Get().FocusedItemCell;
    return focused && focused() == point->TargetCell();
}

bool LevelItemFocusCheck::AllHold(const GameObject& object) {
    for (LevelItemFocusCheck* check : object.GetComponents<LevelItemFocusCheck>())
        if (!check->Check()) return false;
    return true;
}

}  // namespace tx
