#pragma once
// Small pieces shared by the animation tests.
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/render/AnimationTargets.h"
#include "platform/scene/Component.h"
#include "support/LogCapture.h"

namespace tx::animtest {

// Records the alpha and sprite values animations hand to it.
class Probe : public Component, public AlphaTarget, public SpriteFrameTarget {
public:
    void SetAnimatedAlpha(float a) override { alpha.push_back(a); }
    void SetAnimatedSprite(const std::string& key) override { sprites.push_back(key); }
    std::vector<float> alpha;
    std::vector<std::string> sprites;
};

inline Vector3Key V(float time, Vector3 value, std::string ease = {}) { return {time, value, std::move(ease)}; }
inline FloatKey F(float time, float value, std::string ease = {}) { return {time, value, std::move(ease)}; }

// A clip moving the animated object along x from 0 to 10 over `length` seconds (linear).
inline AnimationClip MoveClip(std::string name, float length, bool loop = false) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    ClipTrack track;
    track.position = {V(0, {0, 0, 0}), V(length, {10, 0, 0})};
    clip.tracks.push_back(track);
    return clip;
}

struct Problems : test::LogCapture {
    Problems() : test::LogCapture({LogLevel::Warning, LogLevel::Error}) {}
};

}  // namespace tx::animtest
