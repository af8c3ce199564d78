/*
 * Fades whichever target fadeType selects through one Alpha and SetAlpha pair, so the tween code
 * need not know the component kind. Initialize has to find the target first. SetActive then does
 * its work on subscription: it takes a ticket, lets StartFade run the tween, waits for the same
 * length of time on a separate timer, and hands the ticket to FinishHide when hiding.
 */
#include "widgets/FadeActivationAnimation.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tx {

void FadeActivationAnimation::Reflect(TypeInfo<FadeActivationAnimation>& t) {
    t.Field("fadeTime", &FadeActivationAnimation::fadeTime);
    t.Field("fadeEase", &FadeActivationAnimation::fadeEase);
    t.Field("separateAnimOnClose", &FadeActivationAnimation::separateAnimOnClose);
    t.Field("fadeOutTime", &FadeActivationAnimation::fadeOutTime);
    t.Field("fadeOutEase", &FadeActivationAnimation::fadeOutEase);
    t.Field("startValue", &FadeActivationAnimation::startValue);
    t.Field("endValue", &FadeActivationAnimation::endValue);
    t.Field("fadeType", &FadeActivationAnimation::fadeType);
}

namespace {

// Turns zero, negative, infinite and NaN times into 0. The tween and the wait both use it, so they
// agree on the length.
double Seconds(float value) { return std::isfinite(value) && value > 0 ? value : 0.0; }

const char* TypeName(FadeActivationAnimation::FadeType type) {
    switch (type) {
        case FadeActivationAnimation::FadeType::Image: return "Image (or other graphic)";
        case FadeActivationAnimation::FadeType::CanvasGroup: return "CanvasGroup";
        case FadeActivationAnimation::FadeType::Sprite: return "SpriteRenderer";
    }
    return "fade target";
}

}  // namespace

void FadeActivationAnimation::Initialize() {
    GameObject* object = GetGameObject();
    // Cleared first, so that a repeated run leaves only the reference that fadeType asks for.
    img = nullptr;
    cg = nullptr;
    sr = nullptr;
    switch (fadeType) {
        case FadeType::Image: {
            Graphic* graphic = object->GetComponent<Image>();
            // An Image is preferred; failing that, another Graphic such as a label will do.
            img = graphic ? graphic : object->GetComponent<Graphic>();
            break;
        }
        case FadeType::CanvasGroup: cg = object->GetComponent<tx::CanvasGroup>(); break;
        case FadeType::Sprite: sr = object->GetComponent<SpriteRenderer>(); break;
    }
    if (!FadeTarget())
        Log::Error("FadeActivationAnimation on \"" + object->Name() + "\": fadeType asks for " + TypeName(fadeType) +
                   " but the object has none to fade; showing and hiding only switch the object");
    // Puts the alpha at the end that matches the object's state, so the first transition starts
    // from there. Without a target it does nothing.
    SetAlpha(object->ActiveSelf() ? endValue : startValue);
    // Copied once, here: a fadeTime of 0.25 makes fadeOutTime 0.25 too, and changing fadeTime
    // later does not reach the hide.
    if (!separateAnimOnClose) {
        fadeOutTime = fadeTime;
        fadeOutEase = fadeEase;
    }
}

Object* FadeActivationAnimation::FadeTarget() const {
    switch (fadeType) {
        case FadeType::Image: return img.Get();
        case FadeType::CanvasGroup: return cg.Get();
        case FadeType::Sprite: return sr.Get();
    }
    return nullptr;
}

// Read from the component each time, not from a stored copy, so a new fade begins at the alpha
// that is really there.
float FadeActivationAnimation::Alpha() const {
    switch (fadeType) {
        case FadeType::Image:
            if (Graphic* g = img.Get()) return g->GetColor().a;
            break;
        case FadeType::CanvasGroup:
            if (tx::CanvasGroup* g = cg.Get()) return g->Alpha();
            break;
        case FadeType::Sprite:
            if (SpriteRenderer* s = sr.Get()) return s->GetColor().a;
            break;
    }
    return 0;
}

void FadeActivationAnimation::SetAlpha(float alpha) {
    switch (fadeType) {
        case FadeType::Image:
            if (Graphic* g = img.Get()) {
                // The colour is read, changed and written back so that red, green and blue keep
                // their values.
                Color c = g->GetColor();
                c.a = alpha;
                g->SetColor(c);
            }
            break;
        case FadeType::CanvasGroup:
            if (tx::CanvasGroup* g = cg.Get()) g->SetAlpha(alpha);
            break;
        case FadeType::Sprite:
            if (SpriteRenderer* s = sr.Get()) {
                Color c = s->GetColor();
                c.a = alpha;
                s->SetColor(c);
            }
            break;
    }
}

void FadeActivationAnimation::StartFade(bool show) {
    // The old tween must stop before a new one writes the same alpha. A hide interrupted at 0.4
    // leaves 0.4, and the show then fades from 0.4 to endValue over the full fadeTime.
    tweener_.Kill();  // stops where it stands
    tweener_ = Tween();
    GameObject* object = GetGameObject();
    // Done before the early return below, so a show under an inactive parent still switches the
    // object on.
    if (show) object->SetActive(true);
    const float to = show ? endValue : startValue;
    const GameObject* parent = object->ParentObject();
    // Looked up anew for each fade, since the component may have been destroyed after Initialize.
    Object* target = FadeTarget();
    if ((parent && !parent->ActiveInHierarchy()) || !target) {
        SetAlpha(to);
        return;
    }
    const Ref<FadeActivationAnimation> self(this);
    tweener_ = Tweens::To([self] { return self ? self->Alpha() : 0.0f; },
                          [self](float a) {
                              if (FadeActivationAnimation* me = self.Get()) me->SetAlpha(a);
                          },
                          to, Seconds(show ? fadeTime : fadeOutTime))
                   .SetEase(show ? fadeEase : fadeOutEase)
                   .SetTarget(target);
}

Observable<Unit> FadeActivationAnimation::SetActive(bool active) {
    const Ref<FadeActivationAnimation> self(this);
    // Nothing happens until someone subscribes, and each subscription runs a transition of its
    // own. The lambda holds a Ref because the controller may be gone by then; the subscriber then
    // gets the first value and completion only.
    return Observable<Unit>::Create([self, active](const Observer<Unit>& o) -> Disposable {
               o.OnNext(Unit{});
               FadeActivationAnimation* me = self.Get();
               if (!me || !me->IsLive()) {
                   o.OnCompleted();
                   return {};
               }
               const std::uint64_t ticket = me->TakeTicket();
               me->StartFade(active);
               // This timer does not depend on tweener_, so it runs its full time even when the
               // alpha was set at once or a later transition killed the tween.
               return Wait(Seconds(active ? me->fadeTime : me->fadeOutTime))
                   .Subscribe(
                       [self, active, ticket, o](const Unit&) {
                           // The object is switched off before the second value goes out, so
                           // subscribers to a hide find it already done.
                           if (!active)
                               if (FadeActivationAnimation* now = self.Get()) now->FinishHide(ticket);
                           o.OnNext(Unit{});
                       },
                       [o](std::exception_ptr e) { o.OnError(std::move(e)); }, [o] { o.OnCompleted(); });
           })
        .TakeUntilDestroy(this);
}

void FadeActivationAnimation::OnDestroy() { tweener_.Kill(); }

}  // namespace tx
