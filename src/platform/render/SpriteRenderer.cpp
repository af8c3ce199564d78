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

SpriteRenderer::~SpriteRenderer() { loads_.Release(); }

void SpriteRenderer::SetSprite(Sprite* sprite) {
    sprite_ = Ref<Sprite>(sprite);
    spriteFromKey_ = false;
}

void SpriteRenderer::SetSpriteKey(AssetKey key) {
    if (key == spriteKey_ && (spriteFromKey_ || !sprite_)) return;
    spriteKey_ = std::move(key);
    if (spriteKey_.Empty()) {
        if (spriteFromKey_) sprite_.Reset();
        spriteFromKey_ = false;
        return;
    }
    if (awoken_ && !IsDestroyPending()) LoadFromKey();
}

void SpriteRenderer::Awake() {
    awoken_ = true;
    if (!spriteKey_.Empty() && !sprite_) LoadFromKey();
}

void SpriteRenderer::OnDestroy() { loads_.Release(); }

std::string SpriteRenderer::Describe() const {
    return "SpriteRenderer on \"" + (GetTransform() ? GetTransform()->Path() : std::string("?")) + "\"";
}

void SpriteRenderer::LoadFromKey() {
    const std::string key = spriteKey_.key;
    Ref<SpriteRenderer> self(this);
    Sprite* ready = loads_.Request(key, *this, Describe(), [self, key](Sprite* sprite) {
        SpriteRenderer* renderer = self.Get();
        if (!renderer || renderer->spriteKey_.key != key) return;  // another key was asked for since
        if (renderer->sprite_ && !renderer->spriteFromKey_) return;  // a sprite given in code wins
        renderer->sprite_ = Ref<Sprite>(sprite);
        renderer->spriteFromKey_ = true;
    });
    if (ready) {  // loaded before (an animation coming back to a frame): show it at once
        sprite_ = Ref<Sprite>(ready);
        spriteFromKey_ = true;
    }
}


Vector2 SpriteRenderer::DrawnSize() const {
    const Sprite* sprite = sprite_.Get();
    const Vector2 own = sprite ? sprite->Size() : Vector2{};
    return {size_.x > 0 ? size_.x : own.x, size_.y > 0 ? size_.y : own.y};
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform* transform = GetTransform();
    if (!transform) return {};
    return Affine2D::Of(*transform).BoundsOf(sprite_ ? DrawnSize() : Vector2{});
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
