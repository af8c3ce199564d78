/*
 * Animates a circle by tweening a material value to draw it and the sprite's alpha to fade it.
 * Show can schedule Stop itself; otherwise the caller calls Stop. The returned streams are plain
 * timers, independent of the tweens, and yield even when no circle is set.
 */
#include "level/view/FindItemEffectSubCell.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace tx {

FindItemEffectSubCell::FindItemEffectSubCell() = default;
FindItemEffectSubCell::~FindItemEffectSubCell() = default;

void FindItemEffectSubCell::Reflect(TypeInfo<FindItemEffectSubCell>& t) {
    t.Field("circleImg", &FindItemEffectSubCell::circleImg);
}

Observable<Unit> FindItemEffectSubCell::Show(Vector3 scale, Vector3 pos, bool AutoRePooled) {
    Transform* tr = GetTransform();
    tr->SetPosition(pos);
    tr->SetLocalScale({std::max(scale.x, 1.0f), std::max(scale.y, 1.0f), 1});
    if (SpriteRenderer* circle = circleImg.Get()) {
        // A fade left over from Stop would keep lowering the alpha that is set to 1 below.
        Tweens::Kill(circle);
        Color c = circle->GetColor();
        c.a = 1;
        circle->SetColor(c);
        if (!circle->GetMaterial()) circle->SetMaterial(Material("progress"));
        Material* mat = circle->GetMaterial();
        const int id = Material::PropertyToID(kProgress);
        // The tween starts from the value it reads, so a reused circle must go back to 0 to be
        // drawn again.
        mat->SetFloat(id, 0);
        Tweens::To(mat->FloatGetter(id), mat->FloatSetter(id), 1.0f, kDrawSeconds).SetTarget(circle);
    }
    if (AutoRePooled) {
        Ref<FindItemEffectSubCell> self(this);
        // The fade starts at 0.5 s, after the returned stream has yielded at 0.3 s, so the caller
        // can go on while the circle is still visible.
        Rx::Timer(kShowSeconds)
            .Subscribe([self](const Unit&) {
                if (FindItemEffectSubCell* cell = self.Get()) cell->Stop();
            })
            .AddTo(this);
    }
    return Rx::Timer(AutoRePooled ? kRePooledShowSeconds : kShowSeconds);
}

Observable<Unit> FindItemEffectSubCell::Stop() {
    if (SpriteRenderer* circle = circleImg.Get()) {
        Ref<SpriteRenderer> ref(circle);
        Tweens::To([ref] { return ref.Get() ? ref->GetColor().a : 0.0f; },
                   [ref](float a) {
                       if (SpriteRenderer* sr = ref.Get()) {
                           Color c = sr->GetColor();
                           c.a = a;
                           sr->SetColor(c);
                       }
                   },
                   0.0f, kFadeSeconds)
            .SetTarget(circle);
    }
    // Yields 0.1 s before the 0.3 s fade ends.
    return Rx::Timer(kStopSeconds);
}

}  // namespace tx
