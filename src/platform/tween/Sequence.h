#pragma once
// A sequence of tweens, intervals and callbacks on one timeline (a handle, like Tween).
//
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::LocalMove(t, {0, 1, 0}, 0.3))   // 0.0 – 0.3
//      .Join(Tweens::Scale(t, 1.2f, 0.3))               // 0.0 – 0.3, with the move
//      .AppendInterval(0.2)                             // 0.3 – 0.5
//      .AppendCallback([] { ... })                      // at 0.5
//      .Insert(0.1, fade);                              // 0.1 – 0.1 + fade's delay + duration
//
// The sequence owns the tweens put into it: it plays, rewinds and kills them. A tween can be
// added only before it has started and before the sequence has started; it takes its delay
// and loops (finite) with it. Nested tweens read their start values when the sequence reaches
// them. Callbacks fire when the timeline passes their time going forwards. The sequence's own
// settings (delay, loops, callbacks, controls) are those of Tween; its ease is always linear.
#include "platform/tween/Tween.h"

namespace tx {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(const Tween& tween) const;
    // At the start time of the tween added last (by Append, Join, Insert or Prepend).
    Sequence Join(const Tween& tween) const;
    // At `atTime` seconds; the timeline grows when the tween ends after its end.
    Sequence Insert(double atTime, const Tween& tween) const;
    // At the start; everything already in moves later by the tween's length.
    Sequence Prepend(const Tween& tween) const;
    Sequence AppendInterval(double seconds) const;
    Sequence PrependInterval(double seconds) const;
    Sequence AppendCallback(Callback callback) const;
    Sequence InsertCallback(double atTime, Callback callback) const;

private:
    friend class TweenManager;
    Sequence(std::uint32_t slot, std::uint64_t serial) : Tween(slot, serial) {}
};

}  // namespace tx
