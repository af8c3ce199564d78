/*
 * Fills one card of the level grid and enters its level on a click. SetCell drives everything: it
 * sets the marks and text at once, then keeps two subscriptions, one for the level's state and one
 * for its thumbnail. Replacing either drops the one before, which lets the grid reuse the same
 * cells for page after page.
 */
#include "selection/LevelCellScript.h"

#include "level/LevelInfo.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "selection/LevelSelectionRootScript.h"
#include "selection/SelectionLevels.h"

namespace tx {

namespace {
void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void LevelCellScript::CellInfo::Reflect(TypeInfo<CellInfo>& t) {
    t.Field("titleText", &CellInfo::titleText);
    t.Field("thumbImage", &CellInfo::thumbImage);
    t.Field("lockMark", &CellInfo::lockMark);
    t.Field("hotMark", &CellInfo::hotMark);
    t.Field("newMark", &CellInfo::newMark);
}

void LevelCellScript::Reflect(TypeInfo<LevelCellScript>& t) {
    t.Field("info", &LevelCellScript::info);
    t.Field("root", &LevelCellScript::root);
}

void LevelCellScript::SetCell(LevelInfo* level) {
    GetGameObject()->SetActive(false);
    level_ = level;
    // The cell is named after the level it shows ("Cell-Kitchen"), so that content (the
    // first-play guidance) can point at one level's card.
    GetGameObject()->SetName(level ? "Cell-" + level->ID : "Cell");
    thumbLoad_.Set(Disposable::Empty());  // an earlier load still under way is dropped
    if (!level) {
        // Without this, the previous level's state changes would go on calling UpdateCell on a
        // cell bound to nothing.
        sd_.Set(Disposable::Empty());
        return;
    }
    Show(info.hotMark, level->isHot);
    Show(info.newMark, level->isNew);
    if (info.titleText) info.titleText->SetText(level->Name.ToLocalizeString());
    UpdateCell();
    sd_.Set(level->OnStateChange().Subscribe([this](const Unit&) { UpdateCell(); }));

    // The load may finish after the cell's object is gone, so the callback tests self before it
    // touches any member.
    Ref<GameObject> self(GetGameObject());
    const std::string id = level->ID;
    const std::string key = level->Thumb.key;
    thumbLoad_.Set(level->Thumb.LoadSprite().Subscribe([this, self, id, key](Sprite* sprite) {
        if (!self) return;
        if (!sprite) Log::Error("level cell: the thumbnail \"" + key + "\" of level \"" + id + "\" did not load");
        if (info.thumbImage) info.thumbImage->SetSprite(sprite);
        self->SetActive(true);
        Log::Info("level cell: " + id + " shown");
    }));
}

void LevelCellScript::UpdateCell() {
    if (level_) Show(info.lockMark, !level_->Unlocked());
}

void LevelCellScript::OnPointerClick(PointerEventData&) {
    if (!level_) return;
    // While the grid moves, the release that ends a drag could otherwise count as a click and
    // enter a level.
    if (LevelSelectionRootScript* screen = root.Get(); screen && screen->Busy()) return;
    SelectionLevels::Get().EnterLevel(level_);
}

void LevelCellScript::OnDestroy() {
    // Both callbacks capture this, so they end with the component.
    sd_.Dispose();
    thumbLoad_.Dispose();
}

}  // namespace tx
