/*
 * Builds a sequence's timeline by editing its record in the manager, looked up again by slot and
 * serial on every call, so a dead handle changes nothing. Tweens go through AddToSequence with a
 * start time, while intervals and callbacks are written here once SequenceEditable agrees. Each
 * call returns the same handle for chaining.
 */
#include "platform/tween/Sequence.h"

#include <cmath>

#include "platform/tween/TweenManager.h"

namespace tx {

Sequence Sequence::Append(const Tween& tween) const {
    if (TweenManager* m = TweenManager::Active(); m && m->Find(slot_, serial_))
        m->AddToSequence(slot_, tween, m->At(slot_).duration, false, "Append");
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    // AppendInterval leaves seqLastStart as it is, so a Join after it still starts with the last
    // tween and not after the gap.
    if (TweenManager* m = TweenManager::Active(); m && m->Find(slot_, serial_))
        m->AddToSequence(slot_, tween, m->At(slot_).seqLastStart, false, "Join");
    return *this;
}

Sequence Sequence::Insert(double atTime, const Tween& tween) const {
    if (TweenManager* m = TweenManager::Active(); m && m->Find(slot_, serial_))
        m->AddToSequence(slot_, tween, atTime, false, "Insert");
    return *this;
}

Sequence Sequence::Prepend(const Tween& tween) const {
    if (TweenManager* m = TweenManager::Active(); m && m->Find(slot_, serial_))
        m->AddToSequence(slot_, tween, 0, true, "Prepend");
    return *this;
}

Sequence Sequence::AppendInterval(double seconds) const {
    if (TweenManager* m = TweenManager::Active();
        m && m->Find(slot_, serial_) && m->SequenceEditable(slot_, "AppendInterval"))
        if (seconds > 0 && std::isfinite(seconds)) m->At(slot_).duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(double seconds) const {
    if (TweenManager* m = TweenManager::Active();
        m && m->Find(slot_, serial_) && m->SequenceEditable(slot_, "PrependInterval")) {
        // Written as a negation so that NaN is refused too.
        if (!(seconds > 0) || !std::isfinite(seconds)) return *this;
        auto& s = m->At(slot_);
        // Callbacks are children as well, so they shift with the tweens: with 0.2 put in front,
        // entries at 0 and 0.3 move to 0.2 and 0.5.
        for (auto& child : s.children) child.at += seconds;
        s.duration += seconds;
        s.seqLastStart = 0;
    }
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) const {
    if (TweenManager* m = TweenManager::Active();
        m && m->Find(slot_, serial_) && m->SequenceEditable(slot_, "AppendCallback")) {
        auto& s = m->At(slot_);
        // kNoSlot marks an entry without a tween; it takes no time, so duration stays the same.
        s.children.push_back({TweenManager::kNoSlot, 0, s.duration, std::move(callback)});
    }
    return *this;
}

Sequence Sequence::InsertCallback(double atTime, Callback callback) const {
    if (TweenManager* m = TweenManager::Active();
        m && m->Find(slot_, serial_) && m->SequenceEditable(slot_, "InsertCallback")) {
        if (!(atTime >= 0) || !std::isfinite(atTime)) atTime = 0;
        auto& s = m->At(slot_);
        s.children.push_back({TweenManager::kNoSlot, 0, atTime, std::move(callback)});
        // The timeline has to reach the callback: at 0.8 in a sequence of 0.5 s, duration becomes
        // 0.8 and a later Append starts there.
        s.duration = std::max(s.duration, atTime);
    }
    return *this;
}

}  // namespace tx
