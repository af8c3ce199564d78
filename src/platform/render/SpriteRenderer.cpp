/*
 * Holds what is needed to draw one sprite and passes the picture's loading and release to sprite_.
 * A key set in code goes through SetSpriteKey, while one filled in through Reflect only lands in
 * spriteKey_ and is handed over in Awake. OnDestroy and the destructor both call Release, so it
 * must stay harmless when repeated.
 */
#include "platform/render/SpriteRenderer.h"

#include <exception>
#include <utility>

#include "platform/assets/AssetSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/render/Affine2D.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"

namespace tx {

SpriteRenderer::SpriteRenderer() { SetReceivesUpdates(false); }

SpriteRenderer::~SpriteRenderer() { sprite_.Release(); }

void SpriteRenderer::SetSprite(Sprite* sprite) { sprite_.SetInCode(sprite); }

void SpriteRenderer::SetSpriteKey(AssetKey key) {
    // The comparison needs the old key, so it has to run before spriteKey_ is overwritten.
    if (!sprite_.Changes(spriteKey_, key)) return;
    spriteKey_ = std::move(key);
    sprite_.KeyChanged(spriteKey_, *this, [this] { return Describe(); });
}

void SpriteRenderer::Awake() {
    sprite_.Awake(spriteKey_, *this, [this] { return Describe(); });
}

void SpriteRenderer::OnDestroy() { sprite_.Release(); }

std::string SpriteRenderer::Describe() const {
    return "SpriteRenderer on \"" + (GetTransform() ? GetTransform()->Path() : std::string("?")) + "\"";
}

bool SpriteRenderer::SetSortingLayerName(std::string_view name) {
    const std::optional<int> value = SortingLayers::ValueOf(name);
    if (!value) {
        Log::Error(Describe() + ": there is no sorting layer \"" + std::string(name) + "\"");
        return false;
    }
    SetSortingLayer(*value);
    return true;
}

Vector2 SpriteRenderer::DrawnSize() const {
    const Sprite* sprite = sprite_.Get();
    const Vector2 own = sprite ? sprite->Size() : Vector2{};
    // Each axis is chosen alone, and a negative override counts as unset: size (2, 0) on a 1.28 by
    // 0.64 sprite gives (2, 0.64).
    return {size_.x > 0 ? size_.x : own.x, size_.y > 0 ? size_.y : own.y};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform* transform = GetTransform();
    if (!transform) return {};
    // The sprite is tested here because DrawnSize would still return a set override without one,
    // and the bounds would then cover a quad that has no picture.
    return Affine2D::Of(*transform).BoundsOf(sprite_.Get() ? DrawnSize() : Vector2{});
}

void SpriteRenderer::Reflect(TypeInfo<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::spriteKey_, AssetKind::Sprite);
    t.Field("color", &SpriteRenderer::color_);
    t.Field("size", &SpriteRenderer::size_);
    t.Field("flipX", &SpriteRenderer::flipX_);
    t.Field("flipY", &SpriteRenderer::flipY_);
    t.Field("sortingLayer", &SpriteRenderer::sortingLayer_);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder_);
    t.Field("maskInteraction", &SpriteRenderer::maskInteraction_);
    t.Field("material", &SpriteRenderer::material_);
}

}  // namespace tx
