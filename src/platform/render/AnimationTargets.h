#pragma once
// What animations drive besides transforms. A component that shows something with an alpha
// (a sprite renderer, a canvas group, an image) or a picture implements these, and the clip,
// timeline and skeleton players find it on the animated object.
#include <string>

namespace tx {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

class SpriteFrameTarget {
public:
    virtual ~SpriteFrameTarget() = default;
    // `spriteKey` is an asset key of a sprite.
    virtual void SetAnimatedSprite(const std::string& spriteKey) = 0;
};

}  // namespace tx
