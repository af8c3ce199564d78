#pragma once
// Draws a sprite on its object's transform: a quad centred on the object, the sprite's size
// in world units (pixels / pixels per unit) unless `size` overrides it, tinted by `color`.
//
// Draw order: sorting layer, then sorting order (lower first, so higher is on top), then the
// object's place in the hierarchy (depth first over the live scene; later is on top). Content
// names the layer ("sortingLayer": "Game", see SortingLayers.h). Below a SortingGroup the
// renderer is ordered inside its group, and the group among the others.
// With maskInteraction VisibleInsideMask the sprite shows only inside the sprite masks that
// apply to its sorting layer (nothing when there is none).
//
// The picture is a Sprite given in code (SetSprite), or an asset key (content's "sprite"):
// the renderer loads it through the asset system once it is created and releases it when
// destroyed. Animations set the alpha (AlphaTarget) and swap pictures by key
// (SpriteFrameTarget); pictures loaded for the frames are kept until the renderer goes, so
// a cycling animation loads each frame once. A key that cannot be loaded is logged with the
// object's path and the key; the renderer then draws nothing.
//
// A renderer may own a material (content's "material", a Material record): its effect and
// float properties are applied when the quad is drawn.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/AnimationTargets.h"
#include "platform/assets/KeyedSprite.h"
#include "platform/assets/Sprite.h"
#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Component.h"

namespace tx {

enum class SpriteMaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Component, public AlphaTarget, public SpriteFrameTarget {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    // The picture drawn; null before a key has loaded, or when there is none.
    Sprite* GetSprite() const { return sprite_.Get(); }
    // A sprite given in code wins over the key until another key is set.
    void SetSprite(Sprite* sprite);
    const AssetKey& SpriteKey() const { return spriteKey_; }
    // Loads the picture by key (once the renderer is created). An empty key draws nothing.
    void SetSpriteKey(AssetKey key);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Size in world units; (0, 0) means the sprite's own size. A 0 on one axis takes that axis
    // from the sprite.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    // The size that is drawn: the override, else the sprite's (0 × 0 without a sprite).
    Vector2 DrawnSize() const;
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    int SortingLayer() const { return static_cast<int>(sortingLayer_); }
    void SetSortingLayer(int layer) { sortingLayer_ = static_cast<SortingLayerId>(layer); }
    // False (logged with the object's path) when the table has no such layer; nothing changes then.
    bool SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

    // The renderer's own material; null when it has none.
    Material* GetMaterial() const { return material_.get(); }
    // Takes a copy: later changes to `material` do not reach the renderer.
    void SetMaterial(Material material) { material_ = std::make_unique<Material>(std::move(material)); }
    void ClearMaterial() { material_.reset(); }

    // The world rectangle around the drawn quad (its position alone without a sprite).
    Bounds WorldBounds() const;

    void SetAnimatedAlpha(float alpha) override { color_.a = alpha; }
    void SetAnimatedSprite(const std::string& spriteKey) override { SetSpriteKey(AssetKey(spriteKey)); }

    static void Reflect(TypeInfo<SpriteRenderer>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string Describe() const;

    KeyedSprite sprite_;  // the picture, in code or from spriteKey_; loads released when the owner goes
    AssetKey spriteKey_;
    Color color_ = Color::White();
    Vector2 size_{};
    bool flipX_ = false;
    bool flipY_ = false;
    SortingLayerId sortingLayer_{};
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    std::unique_ptr<Material> material_;
};

}  // namespace tx
