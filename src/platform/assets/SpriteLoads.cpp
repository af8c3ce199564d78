/*
 * Keeps one asset handle per key for a component. The first request for a key starts the load and
 * reports through callbacks, later ones read the result from the stored handle, and Release hands
 * the handles back to the asset system.
 */
#include "platform/assets/SpriteLoads.h"

#include <exception>
#include <utility>

#include "platform/assets/AssetSystem.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace tx {

Sprite* SpriteLoads::Request(const std::string& key, Component& owner, const std::string& describe,
                             std::function<void(Sprite*)> arrived) {
    auto found = loads_.find(key);
    // The entry stays whatever the outcome, so a key is not loaded again before Release(). The
    // `arrived` of a repeated call is dropped; the first one still stands.
    if (found != loads_.end()) return found->second.ResultAs<Sprite>();  // null while it still loads
    AssetSystem* assets = Engine::Current().FindService<AssetSystem>();
    if (!assets || !assets->IsInitialized()) {
        Log::Error(describe + ": sprite \"" + key + "\" cannot be loaded before the asset catalogue is read");
        return nullptr;
    }
    AssetHandle handle = assets->LoadAs<Sprite>(key);
    loads_.emplace(key, handle);
    handle.CompletedAs<Sprite>()
        .Subscribe([arrived = std::move(arrived)](Sprite* sprite) { arrived(sprite); },
                   [describe, key](std::exception_ptr error) {
                       Log::Error(describe + ": sprite \"" + key + "\" not loaded: " + ErrorText(error));
                   })
        .AddTo(&owner);
    return nullptr;
}

void SpriteLoads::Release() {
    if (loads_.empty()) return;
    // Without a current engine or asset system there is nobody to take the handles back, so they
    // are just dropped.
    if (Engine* engine = Engine::TryCurrent())
        if (AssetSystem* assets = engine->FindService<AssetSystem>())
            for (auto& [key, handle] : loads_) assets->Release(handle);
    loads_.clear();
}

}  // namespace tx
