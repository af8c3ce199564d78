/*
 * Turns keyframe data into poses on an object tree. Prepare repairs bad times and sorts the keys;
 * Sample then clamps the time to the clip, finds each track's object by its path and writes the
 * channels that have keys. The value of a channel comes from SampleChannel, whose binary search
 * depends on the key order Prepare leaves behind. Sampling changes nothing in the clip, so the
 * same time gives the same values on each call.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/render/AnimationTargets.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"

namespace tx {

void FloatKey::Reflect(TypeInfo<FloatKey>& t) {
    t.Field("time", &FloatKey::time);
    t.Field("value", &FloatKey::value);
    t.Field("ease", &FloatKey::ease);
}

void Vector3Key::Reflect(TypeInfo<Vector3Key>& t) {
    t.Field("time", &Vector3Key::time);
    t.Field("value", &Vector3Key::value);
    t.Field("ease", &Vector3Key::ease);
}

void ClipTrack::Reflect(TypeInfo<ClipTrack>& t) {
    t.Field("path", &ClipTrack::path);
    t.Field("position", &ClipTrack::position);
    t.Field("scale", &ClipTrack::scale);
    t.Field("rotation", &ClipTrack::rotation);
    t.Field("alpha", &ClipTrack::alpha);
}

void AnimationClip::Reflect(TypeInfo<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name);
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
    t.Field("tracks", &AnimationClip::tracks);
}

namespace {

// Prepare reports an unknown ease but leaves its name in the key, so this fallback is what makes
// such a key Linear.
Ease KeyEase(const std::string& name) {
    if (name.empty()) return Ease::Linear;
    auto ease = EaseFromName(name);
    return ease ? *ease : Ease::Linear;
}

// The callers test for an empty channel first: front() and back() are undefined on an empty
// vector.
template <class Key>
auto SampleChannel(const std::vector<Key>& keys, double time) {
    if (time <= keys.front().time) return keys.front().value;
    // At exactly the last key's time upper_bound would return end(), so this test must include
    // equality. Between two keys of equal time the later one wins: with keys at 0, 1, 1 and 2,
    // time 1 takes the second key at 1 as `a`.
    if (time >= keys.back().time) return keys.back().value;
    // The last key whose time is <= time; the next one is later (the two ends are handled above).
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const double span = static_cast<double>(b.time) - a.time;
    // On sorted keys a.time <= time < b.time, so the span is positive; the test only guards the
    // division. Keys at 1 and 3 sampled at 1.5 give 0.25, which under Linear moves 10 towards 20
    // as far as 12.5.
    const float f = span <= 0 ? 1.0f : static_cast<float>((time - a.time) / span);
    const float e = Evaluate(KeyEase(a.ease), f);
    return a.value + (b.value - a.value) * e;
}

// Takes the maximum so far and returns the new one, so Length can chain the channels. Non-finite
// times are passed over, which keeps the result finite even before Prepare has run.
template <class Key>
double LastTime(const std::vector<Key>& keys, double current) {
    for (const Key& k : keys)
        if (std::isfinite(k.time)) current = std::max(current, static_cast<double>(k.time));
    return current;
}

// Times are repaired before the sort because a NaN would break the ordering stable_sort requires.
// The index in a message is the key's place before that sort.
template <class Key>
void PrepareChannel(std::vector<Key>& keys, const std::string& where, std::string_view channel,
                    std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Key& k = keys[i];
        const std::string at = where + " " + std::string(channel) + " key " + std::to_string(i);
        if (!std::isfinite(k.time) || k.time < 0) {
            problems.push_back(at + ": time " + std::to_string(k.time) + " is not a time from 0 on; taken as 0");
            k.time = 0;
        }
        if (!k.ease.empty() && !EaseFromName(k.ease))
            problems.push_back(at + ": unknown ease \"" + k.ease + "\"; Linear is used");
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

float SampleKeys(const std::vector<FloatKey>& keys, double time) { return SampleChannel(keys, time); }
Vector3 SampleKeys(const std::vector<Vector3Key>& keys, double time) { return SampleChannel(keys, time); }

// A declared length wins even when keys lie beyond it: with length 1 and a key at 2, Sample stops
// at time 1. A clip without keys or length lasts 0.
double AnimationClip::Length() const {
    if (std::isfinite(length) && length > 0) return length;
    double last = 0;
    for (const ClipTrack& track : tracks) {
        last = LastTime(track.position, last);
        last = LastTime(track.scale, last);
        last = LastTime(track.rotation, last);
        last = LastTime(track.alpha, last);
    }
    return last;
}

// Changes the clip in place. A second call is silent about times it has already repaired but names
// an unknown ease again, so a caller that repeats it must filter the messages.
std::vector<std::string> AnimationClip::Prepare(std::string_view where) {
    std::vector<std::string> problems;
    const std::string clipAt = std::string(where) + " clip \"" + name + "\"";
    if (!std::isfinite(length) || length < 0) {
        problems.push_back(clipAt + ": length " + std::to_string(length) +
                           " is not a length; the last key's time is used");
        length = 0;
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        ClipTrack& track = tracks[i];
        const std::string at = clipAt + " track " + std::to_string(i) + " (\"" + track.path + "\")";
        PrepareChannel(track.position, at, "position", problems);
        PrepareChannel(track.scale, at, "scale", problems);
        PrepareChannel(track.rotation, at, "rotation", problems);
        PrepareChannel(track.alpha, at, "alpha", problems);
    }
    return problems;
}

void AnimationClip::Sample(Transform* root, double time, std::vector<std::string>* missing) const {
    if (!root) return;
    // Length never returns less than 0, as clamp needs its lower bound not to exceed the upper
    // one.
    time = std::clamp(time, 0.0, Length());
    for (const ClipTrack& track : tracks) {
        Transform* target = track.path.empty() ? root : root->Find(track.path);
        if (!target) {
            // The path is added on each call that fails to find it, so the list can hold
            // duplicates across frames.
            if (missing) missing->push_back(track.path);
            continue;
        }
        if (!track.position.empty()) target->SetLocalPosition(SampleChannel(track.position, time));
        if (!track.scale.empty()) target->SetLocalScale(SampleChannel(track.scale, time));
        if (!track.rotation.empty()) {
            // Only z is animated; reading the angles first keeps the object's own x and y.
            Vector3 euler = target->LocalEulerAngles();
            euler.z = SampleChannel(track.rotation, time);
            target->SetLocalEulerAngles(euler);
        }
        if (!track.alpha.empty()) {
            const float alpha = SampleChannel(track.alpha, time);
            if (GameObject* object = target->GetGameObject())
                for (std::size_t c = 0; c < object->ComponentCount(); ++c)
                    if (auto* receiver = dynamic_cast<AlphaTarget*>(object->ComponentAt(c)))
                        receiver->SetAnimatedAlpha(alpha);
        }
    }
}

}  // namespace tx
