#pragma once
// The cross drawn on a wrong tap: a circle drawn by "_Progress", then the two strokes fading in.
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class SpriteRenderer;

class WrongEffectSubCell : public Component {
public:
    WrongEffectSubCell();
    ~WrongEffectSubCell() override;

    Ref<SpriteRenderer> Circle;
    Ref<SpriteRenderer> X1;
    Ref<SpriteRenderer> X2;
    float circleShowTime = 0.2f;
    float lineShowTime = 0.1f;
    float hideDelay = 0.5f;

    static void Reflect(TypeInfo<WrongEffectSubCell>& t);

    // Draws the cross at world position `pos`, `radius` large. The stream yields once, after
    // hideDelay + lineShowTime + (lineShowTime + circleShowTime) / 2.
    Observable<Unit> Show(Vector3 pos, float radius);
    // The time Show's stream takes.
    double ShowDuration() const;
};

}  // namespace tx
