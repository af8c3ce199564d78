#pragma once
// A picture in an interface rectangle: a Graphic that draws a sprite stretched over its
// rectangle, tinted by its colour. Without a sprite it draws a solid rectangle of its colour;
// while a sprite key is still loading (or failed to load) it draws nothing.
//
// The picture is a Sprite given in code (SetSprite), or an asset key (content's "sprite")
// loaded through the asset system once the image is created and released when it goes.
// overrideSprite (code only) is drawn instead of the sprite while it is set and alive.
// Animations swap pictures by key (SpriteFrameTarget); pictures loaded for the frames are kept
// until the image goes. A key that cannot be loaded is logged with the object's path and key.
//
// preserveAspect fits the sprite's proportions inside the rectangle (shrunk along one axis,
// placed by the pivot). Type Filled shows only part of the picture, by fillAmount (0..1):
//   Horizontal: from the left (fillOrigin 0) or the right (1);
//   Vertical:   from the bottom (0) or the top (1);
//   Radial360:  a sweep around the centre starting at the bottom (0), right (1), top (2) or
//               left (3), clockwise unless fillClockwise is off. 0.25 from the top clockwise
//               shows the upper-right quarter.
//
// Content: "sprite" (key), "type" (Simple, Filled), "preserveAspect", "fillMethod"
// (Horizontal, Vertical, Radial360), "fillAmount", "fillOrigin", "fillClockwise", and the
// Graphic fields.
#include <map>
#include <string>

#include "platform/render/AnimationTargets.h"
#include "platform/assets/KeyedSprite.h"
#include "platform/assets/Sprite.h"
#include "platform/content/AssetKey.h"
#include "platform/ui/Graphic.h"

namespace tx {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic, public SpriteFrameTarget {
public:
    static constexpr int kOriginLeft = 0, kOriginRight = 1;                                     // Horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;                                     // Vertical
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;  // Radial360

    Image() = default;
    ~Image() override;

    // The sprite (null before a key has loaded, or when there is none).
    Sprite* GetSprite() const { return sprite_.Get(); }
    // A sprite given in code wins over the key until another key is set.
    void SetSprite(Sprite* sprite);
    const AssetKey& SpriteKey() const { return spriteKey_; }
    // Loads the picture by key (once the image is created). An empty key clears a loaded sprite.
    void SetSpriteKey(AssetKey key);
    Sprite* OverrideSprite() const { return overrideSprite_.Get(); }
    void SetOverrideSprite(Sprite* sprite) { overrideSprite_ = Ref<Sprite>(sprite); }
    // What is drawn: the override sprite if set, else the sprite.
    Sprite* ActiveSprite() const;

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0..1 (clamped); a getter/setter pair for tweens.
    float FillAmount() const;
    void SetFillAmount(float amount);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // Sizes the rectangle to the active sprite's pixels (nothing without a sprite).
    void SetNativeSize();

    void PopulateQuads(std::vector<UiQuad>& quads) const override;
    void SetAnimatedSprite(const std::string& spriteKey) override { SetSpriteKey(AssetKey(spriteKey)); }

    static void Reflect(TypeInfo<Image>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string Describe() const;
    // The drawn rectangle in the object's local space (pivot at the origin).
    Rect DrawnRect(const Sprite* sprite) const;
    void AddFilled(const UiQuad& quad, std::vector<UiQuad>& quads) const;

    KeyedSprite sprite_;  // the picture, in code or from spriteKey_; loads released when the owner goes
    Ref<Sprite> overrideSprite_;
    AssetKey spriteKey_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace tx
