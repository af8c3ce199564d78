/*
 * Runs one screen transition at a time on a single image, either by moving the wipe amount of its
 * material or by fading its colour's alpha. Every start goes through Begin, which finishes the
 * tween under way before the new one sets its start values and replaces tween_. Cover and
 * FadeToBlack wrap the callback forms in tasks, and Hide builds its own task from the end of its
 * tween. The tween callbacks hold a Ref and look the panel up at each step, because the panel may
 * go while a tween still runs.
 */
#include "panels/CustomLoadingPanelScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/QuadEffects.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "base/SoundIds.h"
#include "sound/SoundManager.h"

namespace tx {

CustomLoadingPanelScript::CustomLoadingPanelScript() : FadeAmount(Material::PropertyToID("_FadeAmount")) {}

CustomLoadingPanelScript* CustomLoadingPanelScript::Instance() { return SoleInstance<CustomLoadingPanelScript>::Get(); }

void CustomLoadingPanelScript::RegisterEffect() {
    QuadEffects::Register(kEffect, [](const Material& material, Vector2 size, std::span<EffectPixel> pixels) {
        const float amount = std::clamp(material.GetFloat("_FadeAmount"), 0.0f, 1.0f);
        if (amount <= 0) return;
        // For a 600 x 800 image reach is 500 and feather 40. At amount 0.5 outer is 270 and inner
        // 230, so a pixel 250 from the middle keeps (250 - 230) / 40, half its alpha. At amount 1
        // inner equals reach, so even the corners are clear.
        const float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);  // centre to corner
        // The floor of 1 keeps the division below from dividing by zero on an empty image.
        const float feather = std::max(1.0f, 0.08f * reach);
        const float outer = amount * (reach + feather);  // fully shown from here out
        // Negative for small amounts. At 0.01 in the same example it is -34.6, so the middle pixel
        // keeps about 0.87 of its alpha and the hole opens gradually.
        const float inner = outer - feather;             // fully clear inside this
        for (EffectPixel& p : pixels) {
            const float d = std::sqrt(p.local.x * p.local.x + p.local.y * p.local.y);
            if (d >= outer) continue;
            // Multiplies the alpha, so a pixel that was already partly transparent stays so.
            p.a *= d <= inner ? 0.0f : (d - inner) / feather;
        }
    });
}

// Looked up on each call, so a material that is replaced later is picked up.
Material* CustomLoadingPanelScript::mat() const {
    Image* image = img.Get();
    return image ? image->GetMaterial() : nullptr;
}

void CustomLoadingPanelScript::Initialize() {
    SoleInstance<CustomLoadingPanelScript>::Set(this);
    img = GetGameObject()->GetComponent<Image>();
    if (Image* image = img.Get()) {
        // A material that is already set is kept, whatever effect it draws.
        if (!image->GetMaterial()) image->SetMaterial(Material(kEffect));
    } else {
        // Initialisation goes on without an image: the panel still becomes the Instance and takes
        // the seat, and its transitions still run their time and call back.
        Log::Error("CustomLoadingPanelScript \"" + GetGameObject()->Name() +
                   "\": no Image on its object; transitions show nothing");
    }
    if (!QuadEffects::Has(kEffect)) RegisterEffect();
    transitionSeat_ = Seat<Transition>::Take(*this);
}

// Gives up the seat and the Instance in the reverse order of Initialize, before the base class
// cleans up.
void CustomLoadingPanelScript::OnDestroy() {
    transitionSeat_.Leave();
    SoleInstance<CustomLoadingPanelScript>::Clear(this);
    BehaviourInit::OnDestroy();
}

// A plain function and not a coroutine, so the transition starts during the call; the waiting
// alone is left to AwaitEnd.
Task<void> CustomLoadingPanelScript::Cover(Color color, double seconds) {
    Subject<Unit> done;
    ShowTransitionType1(color, seconds, [done] { done.OnCompleted(); });
    return AwaitEnd(done.AsObservable());
}

Task<void> CustomLoadingPanelScript::FadeToBlack(double seconds) {
    Subject<Unit> done;
    ShowTransitionType2(Color(0, 0, 0, 1), seconds, [done] { done.OnCompleted(); });
    return AwaitEnd(done.AsObservable());
}

std::uint64_t CustomLoadingPanelScript::Begin() {
    const Tween running = tween_;
    // tween_ is emptied before the kill because the kill can run a callback that starts another
    // transition; that call must not find the same tween here and end it again.
    tween_ = Tween();
    if (running.IsActive()) running.Kill(true);  // its end, and its callback, once
    return ++ticket_;
}

float CustomLoadingPanelScript::Alpha() const {
    const Image* image = img.Get();
    return image ? image->GetColor().a : 0.0f;
}

void CustomLoadingPanelScript::SetAlpha(float alpha) {
    if (Image* image = img.Get()) {
        Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

void CustomLoadingPanelScript::SetFade(float amount) {
    if (Material* m = mat()) m->SetFloat(FadeAmount, amount);
}

void CustomLoadingPanelScript::ShowTransitionType1(Color targetColor, double duration, std::function<void()> callback) {
    // Must come before the start values are set, since ending the old tween writes its last amount
    // or alpha, which would otherwise overwrite them.
    Begin();
    GetGameObject()->SetActive(true);
    if (Image* image = img.Get()) image->SetColor(targetColor);
    SetFade(1);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffectSound(SoundIds::TransitionStart, false);
    Ref<CustomLoadingPanelScript> self(this);
    // The getter and the setter share this number, so the tween never reads the material back and
    // also runs its course without one. Over 2 s the amount is 0.75 after 0.5 s.
    auto fade = std::make_shared<float>(1.0f);
    tween_ = Tweens::To([fade] { return *fade; },
                        [self, fade](float v) {
                            *fade = v;
                            if (CustomLoadingPanelScript* panel = self.Get()) panel->SetFade(v);
                        },
                        0.0f, duration)
                 .SetEase(Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([callback] {
                     if (callback) callback();
                 });
}

void CustomLoadingPanelScript::ShowTransitionType2(Color targetColor, double duration, std::function<void()> callback) {
    Begin();
    GetGameObject()->SetActive(true);
    // Changes the by-value copy; the requested alpha is dropped, because this transition always
    // fades to 1.
    targetColor.a = 0;
    if (Image* image = img.Get()) image->SetColor(targetColor);
    // Draws the whole image, undoing what a wipe left in the material, so that the alpha alone
    // decides what is seen.
    SetFade(0);
    Ref<CustomLoadingPanelScript> self(this);
    tween_ = Tweens::To(
                 [self] {
                     CustomLoadingPanelScript* panel = self.Get();
                     // With the panel gone the getter reports the target value, which leaves
                     // nothing to fade.
                     return panel ? panel->Alpha() : 1.0f;
                 },
                 [self](float a) {
                     if (CustomLoadingPanelScript* panel = self.Get()) panel->SetAlpha(a);
                 },
                 1.0f, duration)
                 .SetEase(Ease::Linear)
                 .SetTarget(this)
                 .OnComplete([callback] {
                     if (callback) callback();
                 });
}

Task<void> CustomLoadingPanelScript::Hide() {
    // A fade to black stopped at alpha 0.4 first jumps to 1 here, and the hide then starts from 1.
    // The number is kept to tell later whether another transition has begun.
    const std::uint64_t ticket = Begin();
    Ref<CustomLoadingPanelScript> self(this);
    tween_ = Tweens::To(
                 [self] {
                     CustomLoadingPanelScript* panel = self.Get();
                     return panel ? panel->Alpha() : 0.0f;
                 },
                 [self](float a) {
                     if (CustomLoadingPanelScript* panel = self.Get()) panel->SetAlpha(a);
                 },
                 0.0f, kHideSeconds)
                 .SetEase(Ease::Linear)
                 .SetTarget(this);
    Subject<Unit> done;
    TweenAsObservable::AsObservable(tween_).Subscribe(
        [](const Unit&) {}, [done](std::exception_ptr e) { done.OnError(std::move(e)); },
        [self, ticket, done] {
            CustomLoadingPanelScript* panel = self.Get();
            // The object is switched off only while this hide is still the latest transition and
            // the panel is not being destroyed.
            if (panel && panel->ticket_ == ticket && !panel->IsDestroyPending())
                panel->GetGameObject()->SetActive(false);
            // Outside the condition, so whoever awaits the hide goes on even when the panel has
            // gone or another transition has begun.
            done.OnCompleted();
        });
    return AwaitEnd(done.AsObservable());
}

// Static, with the observable taken by value: the coroutine keeps its own copy and does not depend
// on the panel while it waits.
Task<void> CustomLoadingPanelScript::AwaitEnd(Observable<Unit> end) { co_await end; }

}  // namespace tx
