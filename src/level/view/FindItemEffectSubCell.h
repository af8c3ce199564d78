#pragma once
// The circle drawn on a found answer: its sprite renderer's material draws the circle by
// "_Progress" from 0 to 1.
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class SpriteRenderer;

class FindItemEffectSubCell : public Component {
public:
    static constexpr const char* kProgress = "_Progress";
    static constexpr double kDrawSeconds = 0.2;
    static constexpr double kShowSeconds = 0.5;
    static constexpr double kRePooledShowSeconds = 0.3;
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kStopSeconds = 0.2;

    FindItemEffectSubCell();
    ~FindItemEffectSubCell() override;

    Ref<SpriteRenderer> circleImg;

    static void Reflect(TypeInfo<FindItemEffectSubCell>& t);

    // Draws the circle at world position `pos`, at least one unit large. The stream yields
    // once after 0.5 s (0.3 s with `AutoRePooled`, which also fades the circle out at 0.5 s).
    Observable<Unit> Show(Vector3 scale, Vector3 pos, bool AutoRePooled);
    // Fades the circle out in 0.3 s; the stream yields once after 0.2 s.
    Observable<Unit> Stop();
};

}  // namespace tx
