/*
 * Bridges the scene code's loading interface to the asset system. Setup registers two decoders
 * that turn raw bytes into engine objects, then installs a back-end whose loads wrap asset system
 * handles. A template is held inside a wrapper object that owns its tree, and the load adapter
 * unwraps it, so scene code receives the tree's root. Releasing a load passes the handle back to
 * the asset system.
 */
#include "scenes/SceneAssetLoads.h"

#include <memory>
#include <string>

#include "platform/assets/AssetSystem.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "scenes/AssetsHandler.h"

namespace tx {
namespace {

// A loaded template as the asset system holds it: the lifeless tree, destroyed when the last
// load of its key is released.
class LoadedTemplate : public Object {
public:
    explicit LoadedTemplate(GameObject* root) : Object(root ? root->Name() : std::string()), root_(root) {}
    // Destroys the tree along with the wrapper, except when there is no engine or it is shutting
    // down. The Ref also covers a tree that has already gone.
    ~LoadedTemplate() override {
        if (Engine::TryCurrent() && !Engine::Current().ShuttingDown())
            if (GameObject* root = root_.Get()) Object::Destroy(root);
    }
    GameObject* Root() const { return root_.Get(); }

private:
    Ref<GameObject> root_;
};

// Without this step a caller casting the result to GameObject would get null, because the asset
// system holds the wrapper. Other objects, and null, pass through unchanged.
Object* Unwrap(Object* asset) {
    if (auto* loaded = dynamic_cast<LoadedTemplate*>(asset)) return loaded->Root();
    return asset;
}

class HandleLoad : public AssetLoadState {
public:
    explicit HandleLoad(AssetHandle handle) : handle_(std::move(handle)) {}
    bool IsDone() const override { return handle_.IsDone(); }
    bool Succeeded() const override { return handle_.Succeeded(); }
    float Progress() const override { return handle_.Progress(); }
    Object* Result() const override { return Unwrap(handle_.Result()); }
    std::string Error() const override { return handle_.Error(); }
    Observable<Object*> Completed() const override {
        // A failed load arrives as an error; it is turned into one null value, so subscribers get
        // a result either way.
        return handle_.Completed().Select([](Object* asset) { return Unwrap(asset); }).Catch([](std::exception_ptr) {
            return Observable<Object*>::Return(nullptr);
        });
    }
    void Release() override {
        // A handle may outlive the engine, and then there is no asset system to give it back to.
        if (Engine::TryCurrent()) AssetSystem::Get().Release(handle_);
    }

private:
    AssetHandle handle_;
};

class AssetSystemBackend : public AssetsHandler::Backend {
public:
    AssetLoad Load(const std::string& key) override {
        return AssetLoad(std::make_shared<HandleLoad>(AssetSystem::Get().Load(key)));
    }
    bool Ready() const override { return AssetSystem::Get().IsInitialized(); }
};

// Borrows the bytes without copying, so the view must not be kept beyond the decoder call.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// Needs a running engine, because the decoders are registered with its asset system.
void UseAssetSystemForScenes() {
    AssetSystem& assets = AssetSystem::Get();
    assets.RegisterDecoder(AssetKind::Template,
                           [](const std::string& key, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Object> {
                               GameObject* root = TemplateLoader::Load(AsText(bytes), key);
                               // Checked before wrapping, so a template that did not load yields
                               // no object instead of a wrapper around null.
                               if (!root) return nullptr;
                               return std::make_unique<LoadedTemplate>(root);
                           });
    assets.RegisterDecoder(AssetKind::DataAsset,
                           [](const std::string& key, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Object> {
                               return DataAssetLoader::Load(AsText(bytes), key, ContentLayout::NameOfKey(key));
                           });
    AssetsHandler::SetBackend(std::make_shared<AssetSystemBackend>());
}

}  // namespace tx
