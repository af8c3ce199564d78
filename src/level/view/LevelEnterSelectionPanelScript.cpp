/*
 * Runs the level entry pop-up: Show stores the level and plays the opening, the two buttons enter
 * the stored level, and a background tap plays the closing and then switches the object off. Both
 * movements take an input lock at their start and release it when the scale tween completes. The
 * background fade and the root's scale are separate tweens, each tied to its own target so it can
 * be stopped alone.
 */
#include "level/view/LevelEnterSelectionPanelScript.h"

#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "base/InputLocks.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tx {

namespace {

// Changes alpha only, rereading the colour at each step so the other channels are kept. The image
// is set as the target so that Tweens::Kill(image) can find this fade.
Tween FadeImage(Image* image, float to, double seconds) {
    Ref<Image> ref(image);
    return Tweens::To([ref] { return ref.Get() ? ref->GetColor().a : 0.0f; },
                      [ref](float a) {
                          if (Image* i = ref.Get()) {
                              Color c = i->GetColor();
                              c.a = a;
                              i->SetColor(c);
                          }
                      },
                      to, seconds)
        .SetTarget(image);
}

}  // namespace

LevelEnterSelectionPanelScript::LevelEnterSelectionPanelScript() = default;
LevelEnterSelectionPanelScript::~LevelEnterSelectionPanelScript() = default;

void LevelEnterSelectionPanelScript::Reflect(TypeInfo<LevelEnterSelectionPanelScript>& t) {
    t.Field("root", &LevelEnterSelectionPanelScript::root);
    t.Field("getCollectionButton", &LevelEnterSelectionPanelScript::getCollectionButton);
    t.Field("restartButton", &LevelEnterSelectionPanelScript::restartButton);
}

LevelEnterSelectionPanelScript* LevelEnterSelectionPanelScript::Instance() {
    return SoleInstance<LevelEnterSelectionPanelScript>::Get();
}

void LevelEnterSelectionPanelScript::Awake() {
    TemplateAsset::Awake();
    SoleInstance<LevelEnterSelectionPanelScript>::Set(this);
    GetGameObject()->SetActive(false);
    Ref<LevelEnterSelectionPanelScript> self(this);
    // The level is read at the tap and not when subscribing, so one subscription made in Awake
    // serves whichever level Show stored last.
    const auto enter = [self](const Unit&) {
        if (LevelEnterSelectionPanelScript* panel = self.Get()) LevelManager::EnterLevel(panel->_target.Get());
    };
    if (Button* b = getCollectionButton.Get()) b->OnClickAsObservable().Subscribe(enter).AddTo(this);
    if (Button* b = restartButton.Get()) b->OnClickAsObservable().Subscribe(enter).AddTo(this);
}

void LevelEnterSelectionPanelScript::OnDestroy() {
    // If the panel is destroyed in mid-movement, the completion handler finds no panel to unlock,
    // so the lock is released here.
    Lock(false);
    SoleInstance<LevelEnterSelectionPanelScript>::Clear(this);
    TemplateAsset::OnDestroy();
}

void LevelEnterSelectionPanelScript::Lock(bool on) {
    if (on)
        InputLocks::Get().Add(GetInstanceID());
    else
        InputLocks::Get().Remove(GetInstanceID());
}

void LevelEnterSelectionPanelScript::Show(Vector3 pos, LevelInfo* level) {
    Lock(true);
    GetGameObject()->SetActive(true);
    _target = level;
    if (Image* image = GetGameObject()->GetComponent<Image>()) {
        Tweens::Kill(image);
        Color c = image->GetColor();
        c.a = 0;
        image->SetColor(c);
        FadeImage(image, kImageAlpha, kFadeSeconds);
    }
    Ref<LevelEnterSelectionPanelScript> self(this);
    Transform* tr = root.Get();
    // With no root there is no scale tween whose end would release the lock, so it is released at
    // once.
    if (!tr) {
        Lock(false);
        return;
    }
    Tweens::Kill(tr);
    // The root sits one unit below the given point: (2, 3, 0) puts it at (2, 2, 0). It starts at
    // scale zero, and OutBack carries it slightly past full size before it settles at 1.
    tr->SetPosition({pos.x, pos.y - 1, pos.z});
    tr->SetLocalScale({0, 0, 0});
    Tweens::Scale(tr, 1.0f, kScaleSeconds).SetEase(Ease::OutBack).SetTarget(tr).OnComplete([self] {
        if (LevelEnterSelectionPanelScript* panel = self.Get()) panel->Lock(false);
    });
}

void LevelEnterSelectionPanelScript::Close() {
    Lock(true);
    if (Image* image = GetGameObject()->GetComponent<Image>()) {
        Tweens::Kill(image);
        FadeImage(image, 0, kFadeSeconds);
    }
    Ref<LevelEnterSelectionPanelScript> self(this);
    // Shared by the tween's completion and the path without a root. The fade lasts 0.2 s and the
    // scale 0.3 s, so the background is already clear when the object is switched off.
    const auto finish = [self] {
        if (LevelEnterSelectionPanelScript* panel = self.Get()) {
            panel->Lock(false);
            panel->GetGameObject()->SetActive(false);
        }
    };
    Transform* tr = root.Get();
    if (!tr) {
        finish();
        return;
    }
    Tweens::Kill(tr);
    Tweens::Scale(tr, 0.0f, kScaleSeconds).SetEase(Ease::InBack).SetTarget(tr).OnComplete(finish);
}

void LevelEnterSelectionPanelScript::OnPointerClick(PointerEventData&) { Close(); }

}  // namespace tx
