#pragma once
// The picture of a component that shows a sprite given in code or named by an asset key (a
// sprite renderer, an interface image). The component keeps the key (its content field) and
// tells this holder when the key changes and when it is created; the holder loads the key
// through SpriteLoads once the component is created, shows it when it arrives (unless a newer
// key was asked for, or a sprite was given in code meanwhile), and gives the loads back.
#include <functional>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/assets/SpriteLoads.h"
#include "platform/content/AssetKey.h"
#include "platform/scene/Object.h"

namespace tx {

class Component;

class KeyedSprite {
public:
    Sprite* Get() const { return sprite_.Get(); }
    // A sprite given in code wins over the key until another key is set.
    void SetInCode(Sprite* sprite);
    // Whether setting `next` over `current` changes anything (the same key that shows already,
    // or is still loading, does not).
    bool Changes(const AssetKey& current, const AssetKey& next) const;
    // `describe` names the owner in error lines (asked only when a load starts).
    // The owner's key is now `key`: an empty key clears a sprite from a key; otherwise it loads
    // once the owner is created (and is not being destroyed).
    void KeyChanged(const AssetKey& key, Component& owner, const std::function<std::string()>& describe);
    // The owner was created: loads its key unless a sprite is there already.
    void Awake(const AssetKey& key, Component& owner, const std::function<std::string()>& describe);
    void Release() { loads_.Release(); }

private:
    void Load(const AssetKey& key, Component& owner, const std::function<std::string()>& describe);

    Ref<Sprite> sprite_;
    bool fromKey_ = false;
    bool awoken_ = false;
    std::string requested_;  // the key asked for last
    SpriteLoads loads_;      // by key, released with the owner
};

}  // namespace tx
