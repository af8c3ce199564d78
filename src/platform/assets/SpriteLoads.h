#pragma once
// The pictures one component loads by key (a sprite renderer, an interface image): each key
// is loaded once through the asset system and kept until Release(), so an animation cycling
// through frames loads every frame once. A key that cannot be loaded is logged with the
// owner's description and the key.
#include <functional>
#include <map>
#include <string>

#include "platform/assets/AssetHandle.h"

namespace tx {

class Component;
class Sprite;

class SpriteLoads {
public:
    SpriteLoads() = default;
    ~SpriteLoads() { Release(); }
    SpriteLoads(const SpriteLoads&) = delete;
    SpriteLoads& operator=(const SpriteLoads&) = delete;

    // The sprite of `key` when it has loaded before; otherwise starts its load (once) and
    // returns null. `arrived` is called on the main loop when a load started here succeeds,
    // as long as `owner` lives. `describe` names the owner in error lines.
    Sprite* Request(const std::string& key, Component& owner, const std::string& describe,
                    std::function<void(Sprite*)> arrived);
    // Gives every load back.
    void Release();

private:
    std::map<std::string, AssetHandle> loads_;
};

}  // namespace tx
