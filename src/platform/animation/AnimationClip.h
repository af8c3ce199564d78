#pragma once
// A keyframed animation of an object tree: content data, played by ClipAnimation, by the
// animation tracks of a timeline and by the skeleton stand-in.
//
// Each track animates the object at `path` below the animated object ("" is the object
// itself, "a/b" a descendant) on up to four channels: local position, local scale, local z
// rotation (degrees) and alpha (given to every AlphaTarget component of that object).
// A channel without keys is left alone.
//
// Sampling a channel at time t:
//   - before the first key: the first key's value; after the last key: the last key's value;
//   - between keys a (time ta) and b (time tb): a + (b − a) × Evaluate(ease of a, (t − ta) / (tb − ta)).
//     The ease of a key shapes the segment that leaves it; an empty ease is Linear.
// Keys are kept in time order by Prepare (stable, so equal times keep their content order:
// two keys at the same time make a jump).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace tx {

class Transform;
template <class T>
class TypeInfo;

struct FloatKey {
    float time = 0;
    float value = 0;
    std::string ease;  // "Linear", "OutQuad", … ; empty = Linear
    static void Reflect(TypeInfo<FloatKey>& t);
};

struct Vector3Key {
    float time = 0;
    Vector3 value{};
    std::string ease;
    static void Reflect(TypeInfo<Vector3Key>& t);
};

struct ClipTrack {
    std::string path;  // below the animated object; "" = the object itself
    std::vector<Vector3Key> position;
    std::vector<Vector3Key> scale;
    std::vector<FloatKey> rotation;  // local z angle, degrees
    std::vector<FloatKey> alpha;
    static void Reflect(TypeInfo<ClipTrack>& t);
};

struct AnimationClip {
    std::string name;
    float length = 0;   // seconds; 0 = the time of the last key
    bool loop = false;  // a looping clip starts again at its end and never completes
    std::vector<ClipTrack> tracks;
    static void Reflect(TypeInfo<AnimationClip>& t);

    // The declared length, or the time of the last key when none is declared.
    double Length() const;
    // Sorts the keys and returns one line per fault (unknown ease, negative or non-finite
    // time or length, …), each starting with `where` and the clip's name.
    std::vector<std::string> Prepare(std::string_view where);
    // Applies the pose at `time` (clamped to 0..Length) to the tree under `root`.
    // Paths that name no object are skipped; `missing`, when given, collects them.
    void Sample(Transform* root, double time, std::vector<std::string>* missing = nullptr) const;
};

// Value of one channel at `time` (the rules above); the keys must be in time order and not empty.
float SampleKeys(const std::vector<FloatKey>& keys, double time);
Vector3 SampleKeys(const std::vector<Vector3Key>& keys, double time);

}  // namespace tx
