/*
 * Plays the wrong-tap cross by starting three overlapping tweens at once, told apart by their
 * delays: the circle's progress, then X2, then X1. Show returns a timer worked out from the same
 * durations, so it does not wait on the tweens themselves. Nothing here hides the cross when the
 * timer fires.
 */
#include "level/view/WrongEffectSubCell.h"

#include "level/view/FindItemEffectSubCell.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Rx.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace tx {

namespace {

void FadeIn(SpriteRenderer* sr, double duration, double delay) {
    if (!sr) return;
    // Ends a fade still running from an earlier Show, which would otherwise go on writing alpha
    // against the new one.
    Tweens::Kill(sr);
    Color c = sr->GetColor();
    // Set at once, as the tween starts only after its delay and the stroke would stay visible
    // until then.
    c.a = 0;
    sr->SetColor(c);
    Ref<SpriteRenderer> ref(sr);
    Tweens::To([ref] { return ref.Get() ? ref->GetColor().a : 0.0f; },
               [ref](float a) {
                   if (SpriteRenderer* r = ref.Get()) {
                       Color k = r->GetColor();
                       k.a = a;
                       r->SetColor(k);
                   }
               },
               1.0f, duration)
        .SetDelay(delay)
        .SetTarget(sr);
}

}  // namespace

WrongEffectSubCell::WrongEffectSubCell() = default;
WrongEffectSubCell::~WrongEffectSubCell() = default;

void WrongEffectSubCell::Reflect(TypeInfo<WrongEffectSubCell>& t) {
    t.Field("Circle", &WrongEffectSubCell::Circle);
    t.Field("X1", &WrongEffectSubCell::X1);
    t.Field("X2", &WrongEffectSubCell::X2);
    t.Field("circleShowTime", &WrongEffectSubCell::circleShowTime);
    t.Field("lineShowTime", &WrongEffectSubCell::lineShowTime);
    t.Field("hideDelay", &WrongEffectSubCell::hideDelay);
}

double WrongEffectSubCell::ShowDuration() const {
    // This is the end of X1's fade plus hideDelay. With the defaults X1 starts at 0.15 and ends at
    // 0.25, and 0.5 more gives 0.75 seconds.
    return static_cast<double>(hideDelay) + lineShowTime + (static_cast<double>(lineShowTime) + circleShowTime) / 2;
}

Observable<Unit> WrongEffectSubCell::Show(Vector3 pos, float radius) {
    Transform* tr = GetTransform();
    tr->SetPosition(pos);
    tr->SetLocalScale({radius, radius, radius});
    if (SpriteRenderer* circle = Circle.Get()) {
        Tweens::Kill(circle);
        // The material is created only when the circle has none, then reused by later calls.
        if (!circle->GetMaterial()) circle->SetMaterial(Material("progress"));
        Material* mat = circle->GetMaterial();
        const int id = Material::PropertyToID(FindItemEffectSubCell::kProgress);
        mat->SetFloat(id, 0);
        Tweens::To(mat->FloatGetter(id), mat->FloatSetter(id), 1.0f, circleShowTime).SetTarget(circle);
    }
    // X2 starts when the circle is half drawn and X1 when X2 is half faded in: 0.1 and 0.15
    // seconds with the defaults.
    FadeIn(X2.Get(), lineShowTime, circleShowTime / 2.0);
    FadeIn(X1.Get(), lineShowTime, (static_cast<double>(circleShowTime) + lineShowTime) / 2);
    return Rx::Timer(ShowDuration());
}

}  // namespace tx
