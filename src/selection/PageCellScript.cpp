/*
 * Keeps a page dot in step with the screen's current page through a subscription; a tap only
 * writes that same property, so the picture changes by one path however the page was turned.
 */
#include "selection/PageCellScript.h"

#include "platform/assets/Sprite.h"
#include "selection/LevelSelectionRootScript.h"

namespace tx {

void PageCellScript::CellInfo::Reflect(TypeInfo<CellInfo>& t) {
    t.Field("focusSp", &CellInfo::focusSp, AssetKind::Sprite);
    t.Field("normalSp", &CellInfo::normalSp, AssetKind::Sprite);
}

void PageCellScript::Reflect(TypeInfo<PageCellScript>& t) {
    t.Field("info", &PageCellScript::info);
    t.Field("root", &PageCellScript::root);
}

void PageCellScript::Awake() { img_ = GetComponent<Image>(); }

void PageCellScript::Initialize(std::int32_t i) {
    GetGameObject()->SetActive(true);
    // Set before subscribing, since the callback compares the page it receives with this index.
    index_ = i;
    initialized_ = true;
    LevelSelectionRootScript* screen = root.Get();
    if (!screen) return;
    screen->CurrentPageIndex()
        .Subscribe([this](const std::int32_t& page) {
            focused_ = page == index_;
            if (img_) img_->SetSpriteKey(focused_ ? info.focusSp : info.normalSp);
            // Forgetting the last sized picture makes LateUpdate size the rectangle again. If the
            // old picture is still in at that moment, the dot is sized for that one first and once
            // more when the new one arrives.
            sized_ = nullptr;
        })
        .AddTo(this);
}

void PageCellScript::LateUpdate() {
    // Pictures arrive by key, possibly a few frames later: size the dot once its picture is in.
    if (!img_) return;
    Sprite* sprite = img_->GetSprite();
    if (!sprite || sized_.Get() == sprite) return;
    img_->SetNativeSize();
    sized_ = sprite;
}

void PageCellScript::OnPointerClick(PointerEventData&) {
    LevelSelectionRootScript* screen = root.Get();
    if (!screen || screen->Busy()) return;
    screen->CurrentPageIndex().SetValue(index_);
}

void PageCellScript::OnDisable() {
    if (initialized_) Object::Destroy(GetGameObject());
}

}  // namespace tx
