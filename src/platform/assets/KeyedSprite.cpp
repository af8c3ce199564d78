#include "platform/assets/KeyedSprite.h"

#include "platform/scene/Component.h"

namespace tx {

void KeyedSprite::SetInCode(Sprite* sprite) {
    sprite_ = Ref<Sprite>(sprite);
    fromKey_ = false;
}

bool KeyedSprite::Changes(const AssetKey& current, const AssetKey& next) const {
    return !(next == current && (fromKey_ || !sprite_));
}

void KeyedSprite::KeyChanged(const AssetKey& key, Component& owner, const std::function<std::string()>& describe) {
    if (key.Empty()) {
        if (fromKey_) sprite_.Reset();
        fromKey_ = false;
        requested_.clear();
        return;
    }
    requested_ = key.key;  // a load of an older key that arrives later is not shown
    if (awoken_ && !owner.IsDestroyPending()) Load(key, owner, describe);
}

void KeyedSprite::Awake(const AssetKey& key, Component& owner, const std::function<std::string()>& describe) {
    awoken_ = true;
    if (!key.Empty() && !sprite_) Load(key, owner, describe);
}

void KeyedSprite::Load(const AssetKey& key, Component& owner, const std::function<std::string()>& describe) {
    const std::string name = key.key;
    requested_ = name;
    Ref<Component> alive(&owner);
    Sprite* ready = loads_.Request(name, owner, describe(), [alive, this, name](Sprite* sprite) {
        if (!alive.Get() || requested_ != name) return;  // gone, or another key was asked for since
        if (sprite_ && !fromKey_) return;                // a sprite given in code wins
        sprite_ = Ref<Sprite>(sprite);
        fromKey_ = true;
    });
    if (ready) {  // loaded before (an animation coming back to a frame): show it at once
        sprite_ = Ref<Sprite>(ready);
        fromKey_ = true;
    }
}

}  // namespace tx
