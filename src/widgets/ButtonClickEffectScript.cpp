/*
 * Scales a pressed object up and springs it back once two conditions are met, in either order: the
 * press stream has given its value and the pointer has come up. The two pointer handlers and the
 * stream's callback only set flags and then call ReleaseWhenReady, which decides alone when the
 * spring back starts.
 */
#include "widgets/ButtonClickEffectScript.h"

#include "platform/core/Log.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "widgets/ClickSound.h"

namespace tx {

ButtonClickEffectScript::ButtonClickEffectScript() { SetReceivesUpdates(false); }

void ButtonClickEffectScript::Awake() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        Log::Warning("ButtonClickEffectScript: " + GetTransform()->Path() + " has no RectTransform; adding one");
        rect = GetGameObject()->AddComponent<RectTransform>();
    }
    // Pivot to the centre, the rectangle staying where it was.
    const Vector2 size = rect->Size();
    const Vector2 oldPivot = rect->Pivot();
    Transform* t = GetTransform();
    const Vector3 local = t->LocalPosition();
    // Must use the pivot read before SetPivot. With width 100, old pivot x 0 and local x 0, the
    // new x is 0 - 100 * (0 - 0.5) = 50, the middle of the rectangle.
    t->SetLocalPosition({local.x - size.x * (oldPivot.x - 0.5f), local.y - size.y * (oldPivot.y - 0.5f), local.z});
    rect->SetPivot({0.5f, 0.5f});
    rect->Refresh();
}

void ButtonClickEffectScript::OnPointerDown(PointerEventData&) {
    if (!playClickAnim) return;
    Transform* t = GetTransform();
    // A release tween may still be running from the last click; two tweens would otherwise write
    // the same scale.
    Tweens::Kill(t);
    press_.Dispose();
    pressActive_ = true;
    pressValue_ = false;
    released_ = false;
    const Tween grow = Tweens::Scale(t, originScale * clickScaleModulus, kPressSeconds).SetEase(Ease::OutBack);
    // The callback captures a bare this, so OnDestroy has to dispose the subscription.
    press_ = TweenAsObservable::AsObservable(grow).Subscribe([this](const Unit&) {
        pressValue_ = true;
        ReleaseWhenReady();
    });
    if (playClickSound) ClickSound::Play();
}

void ButtonClickEffectScript::OnPointerUp(PointerEventData&) {
    if (!pressActive_) return;
    released_ = true;
    ReleaseWhenReady();
}

void ButtonClickEffectScript::ReleaseWhenReady() {
    // On a quick tap the pointer is up first and this returns; the stream's value then calls again
    // and gets through. On a long hold the order is reversed.
    if (!pressActive_ || !pressValue_ || !released_) return;
    pressActive_ = false;
    press_.Dispose();  // stops the press tween where it stands
    Tweens::Scale(GetTransform(), originScale, kReleaseSeconds).SetEase(Ease::OutElastic);
}

void ButtonClickEffectScript::OnDestroy() {
    press_.Dispose();
    if (Transform* t = GetTransform()) Tweens::Kill(t);
}

void ButtonClickEffectScript::Reflect(TypeInfo<ButtonClickEffectScript>& t) {
    t.Field("playClickAnim", &ButtonClickEffectScript::playClickAnim);
    t.Field("playClickSound", &ButtonClickEffectScript::playClickSound);
    t.Field("originScale", &ButtonClickEffectScript::originScale);
    t.Field("clickScaleModulus", &ButtonClickEffectScript::clickScaleModulus);
}

}  // namespace tx
