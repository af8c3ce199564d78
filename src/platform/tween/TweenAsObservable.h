#pragma once
// A tween as a stream, so that tweens can be awaited and combined like every other step.
//
// AsObservable pauses the tween at once. Subscribing emits a first Unit at once and plays the
// tween; when its delay plus its whole duration (loops included) has passed in game time, the
// tween is brought to its end (exactly its end value, with its completion callbacks), a second
// Unit is emitted and the stream completes. Disposing the subscription before that kills the
// tween where it stands, without jumping to its end. A tween with infinite loops never
// completes the stream. Awaiting the stream (or reacting to its completion) therefore waits
// for the end; reacting to its values runs at once and again at the end.
#include "platform/rx/Observable.h"
#include "platform/tween/Tween.h"

namespace tx {

class TweenAsObservable {
public:
    static Observable<Unit> AsObservable(const Tween& tween);
};

}  // namespace tx
