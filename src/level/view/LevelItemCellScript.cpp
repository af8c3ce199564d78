/*
 * Setup ties a cell to its point and paints the item black; Fly later sends a coloured copy of it
 * from the picture to the cell, and only its end sets _collected, without which OnFocus refuses.
 * The selection is a single reference held by an engine service, so cells share it without knowing
 * each other. LevelItemBar hands the level rules' calls on to the cells and takes them as plain
 * Components.
 */
#include "level/view/LevelItemCellScript.h"

#include "level/LevelItemPoint.h"
#include "level/LevelManager.h"
#include "level/view/LevelRootScript.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tx {

namespace {

// The selected cell, per engine.
struct Focus {
    explicit Focus(Engine&) {}
    Ref<LevelItemCellScript> cell;
};

Focus* FindFocus() {
    // With no engine, or one that is shutting down, there is no focus store: FocusCell then
    // answers null and SetFocus does nothing, so a cell destroyed during shutdown does not ask for
    // a service.
    Engine* engine = Engine::TryCurrent();
    return engine && !engine->ShuttingDown() ? &engine->Service<Focus>() : nullptr;
}

void SetFocus(LevelItemCellScript* cell) {
    if (Focus* focus = FindFocus()) focus->cell = cell;
}

}  // namespace

LevelItemCellScript::LevelItemCellScript() = default;
LevelItemPoint* LevelItemCellScript::TargetPoint() const { return _targetPoint.Get(); }

LevelItemCellScript::~LevelItemCellScript() = default;

void LevelItemCellScript::Reflect(TypeInfo<LevelItemCellScript>& t) {
    t.Field("itemImage", &LevelItemCellScript::itemImage);
    t.Field("focusGo", &LevelItemCellScript::focusGo);
}

LevelItemCellScript* LevelItemCellScript::FocusCell() {
    Focus* focus = FindFocus();
    return focus ? focus->cell.Get() : nullptr;
}

Task<void> LevelItemBar::ItemCellOnCollect(Component* cell, Vector3 worldPosition) {
    // A null or a component of another type gives a finished task, so a caller that awaits it goes
    // straight on.
    if (auto* c = dynamic_cast<LevelItemCellScript*>(cell)) return c->OnCollect(worldPosition);
    return Tasks::Done();
}

void LevelItemBar::ItemCellOnFocus(Component* cell) {
    if (auto* c = dynamic_cast<LevelItemCellScript*>(cell)) c->OnFocus();
}

void LevelItemBar::CancelItemFocus() {
    if (LevelItemCellScript* c = LevelItemCellScript::FocusCell()) c->CancelFocus();
}

Component* LevelItemBar::FocusedItemCell() { return LevelItemCellScript::FocusCell(); }

void LevelItemCellScript::Setup(LevelItemPoint* point) {
    _targetPoint = point;
    if (Image* image = itemImage.Get()) {
        if (point) image->SetSpriteKey(AssetKey(point->itemSp));
        image->SetColor({0, 0, 0, 1});
        nativeSizePending_ = true;
        // The native size comes from the sprite, which may still be loading here; the pending flag
        // then leaves the sizing to Update.
        if (image->ActiveSprite()) {
            image->SetNativeSize();
            nativeSizePending_ = false;
        }
    }
    GetGameObject()->SetActive(true);
    if (GameObject* focus = focusGo.Get()) focus->SetActive(false);
    if (point) point->SetTargetCell(this);
}

void LevelItemCellScript::Update() {
    if (!nativeSizePending_) return;
    Image* image = itemImage.Get();
    if (!image) {
        nativeSizePending_ = false;
    } else if (image->ActiveSprite()) {
        image->SetNativeSize();
        nativeSizePending_ = false;
    }
}

Task<void> LevelItemCellScript::OnCollect(Vector3 pos) { return Fly(Ref<LevelItemCellScript>(this), pos); }

// Static and given a Ref, because the cell can be destroyed during the flight and a member
// coroutine would then go on with a dead this.
Task<void> LevelItemCellScript::Fly(Ref<LevelItemCellScript> self, Vector3 pos) {
    LevelItemCellScript* cell = self.Get();
    if (!cell) co_return;
    Image* image = cell->itemImage.Get();
    if (!image) {
        cell->_collected = true;
        co_return;
    }
    Transform* imageTr = image->GetTransform();
    // The copy shares the image's parent, so it flies in the same space and ends exactly on the
    // image, while the black original stays in the cell until the copy lands.
    GameObject* copy = Instantiate(*image->GetGameObject(), imageTr->Parent());
    Ref<GameObject> copyRef(copy);
    if (copy) {
        Transform* tr = copy->GetTransform();
        tr->SetPosition(PictureToInterface(pos, imageTr));
        if (Image* copied = copy->GetComponent<Image>()) copied->SetColor({1, 1, 1, 1});
        co_await TweenAsObservable::AsObservable(Tweens::Move(tr, imageTr->Position(), kFlySeconds).SetTarget(tr));
    }
    cell = self.Get();
    // The copy goes even when the cell has died meanwhile; the cell is looked up again before it
    // is touched.
    if (GameObject* c = copyRef.Get()) Object::Destroy(c);
    if (!cell) co_return;
    if (Image* img = cell->itemImage.Get()) img->SetColor({1, 1, 1, 1});
    cell->_collected = true;
}

Vector3 LevelItemCellScript::PictureToInterface(Vector3 pos, const Transform* onCanvas) {
    if (!onCanvas) return pos;
    const GameObject* go = onCanvas->GetGameObject();
    const Camera* camera = Camera::Main();
    if (!go || !go->GetComponentInParent<Canvas>() || !camera) return pos;
    const Vector3 screen = camera->WorldToScreenPoint(pos);
    return {screen.x, screen.y, onCanvas->Position().z};
}

void LevelItemCellScript::ApplyUsage(bool on) {
    LevelItemPoint* point = _targetPoint.Get();
    if (!point) return;
    if (point->itemUsage == LevelItemPoint::kOpenMagnifier) {
        if (LevelRootScript* root = LevelRootScript::Instance()) {
            if (on)
                root->OpenMagnifier();
            else
                root->CloseMagnifier();
        }
    } else if (point->itemUsage == LevelItemPoint::kShowFeature) {
        if (GameObject* feature = point->targetFeature.Get()) feature->SetActive(on);
    }
}

void LevelItemCellScript::OnFocus() {
    if (LevelManager::CurrentLevelState() != LevelState::QuestionPending || !_collected) return;
    LevelItemCellScript* current = FocusCell();
    if (current == this) return;
    // The old cell must let go before this one takes over: if both open the magnifier, cancelling
    // afterwards would close the one just opened.
    if (current) current->CancelFocus();
    SetFocus(this);
    if (GameObject* focus = focusGo.Get()) focus->SetActive(true);
    ApplyUsage(true);
}

void LevelItemCellScript::CancelFocus() {
    if (LevelManager::CurrentLevelState() != LevelState::QuestionPending) return;
    if (GameObject* focus = focusGo.Get()) focus->SetActive(false);
    ApplyUsage(false);
    if (FocusCell() == this) SetFocus(nullptr);
}

void LevelItemCellScript::OnPointerClick(PointerEventData&) { OnFocus(); }

void LevelItemCellScript::OnDestroy() {
    // Clears the selection directly, since CancelFocus does nothing unless an answer is awaited,
    // and a cell can be destroyed in other states.
    if (FocusCell() == this) SetFocus(nullptr);
}

}  // namespace tx
