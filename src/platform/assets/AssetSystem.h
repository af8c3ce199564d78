#pragma once
// The asset system of one engine: the catalogue of a content URL, the download cache, and
// loads by key.
//
//   auto& assets = AssetSystem::Get();
//   assets.Initialize("file:///…/packed")                      // or http(s)://…
//       .Subscribe([&](Unit) {
//           auto download = assets.DownloadDependencies(assets.Keys());   // progress 0..1
//           AssetHandle logo = assets.LoadAs<Sprite>("Assets/UI/Logo.png");
//           logo.CompletedAs<Sprite>().Subscribe([](Sprite* s) { … });
//           …  assets.Release(logo);
//       });
//
// Reading the catalogue, downloading and decoding run on worker threads; results arrive on
// the main loop through the main-loop dispatcher. Bundles are fetched into the cache folder
// (checked against the catalogue's SHA-256, written under a temporary name, flushed and
// renamed). A load reads its bundle from the cache; for a file:// content URL it reads the
// packed folder directly when the bundle is not cached; for http(s) it downloads the bundle
// first. Pictures, sounds and texts are decoded on a worker; templates and data assets by the
// decoder registered for their kind, on the main loop. Every failure names the key (or
// bundle), the URL and the reason, and is logged.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetHandle.h"
#include "platform/content/AssetKind.h"
#include "platform/assets/DownloadOperation.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace tx {

class Engine;
class Catalogue;
class ContentUrl;
class WorkerQueue;
struct CatalogueBundle;

namespace detail {
struct AssetLoad;
struct DownloadState;
struct LoadResult;
}  // namespace detail

class AssetSystem {
public:
    // Turns the bytes of an asset into an engine object, on the main loop. Returning null or
    // throwing fails the load with that reason.
    using Decoder = std::function<std::unique_ptr<Object>(const std::string& key, std::span<const std::uint8_t> bytes)>;

    explicit AssetSystem(Engine& engine);
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // The current engine's asset system.
    static AssetSystem& Get();

    // Reads "<contentUrl>/catalogue.json" on a worker. The returned stream (already running)
    // yields one Unit and completes once the catalogue is in place, also for late
    // subscribers; or fails naming the URL and the reason (the previous catalogue stays).
    Observable<Unit> Initialize(const std::string& contentUrl);
    bool IsInitialized() const;
    const std::string& ContentUrlText() const;

    // Every key of the catalogue, sorted.
    std::vector<std::string> Keys() const;
    bool Has(std::string_view key) const;
    std::optional<AssetKind> KindOf(std::string_view key) const;

    // Bytes of the bundles these keys need that are not in the cache yet (each bundle once).
    // Checked when subscribed; fails for an unknown key or without a catalogue.
    Observable<std::int64_t> GetDownloadSize(std::vector<std::string> keys) const;
    // One run fetching every bundle these keys need that is not in the cache (each once).
    DownloadOperation DownloadDependencies(std::vector<std::string> keys);

    // Starts (or joins) the load of `key`. Every handle must be released once.
    AssetHandle Load(std::string_view key);
    // The same, and the handle fails when the asset is not a T.
    template <class T>
    AssetHandle LoadAs(std::string_view key) {
        return Load(
            key, [](Object* object) { return dynamic_cast<T*>(object) != nullptr; }, typeid(T).name());
    }
    // Lets go of a handle's load; false when it held none (empty or released before). The last
    // release of a key frees its asset at the end of the frame (a load in the same frame
    // keeps it); releasing a load that has not finished gives it up.
    bool Release(AssetHandle& handle);
    // Loads of `key` holding its asset (0 when none).
    int HolderCount(std::string_view key) const;
    // Assets in memory (loaded, or released and waiting for the end of the frame).
    std::size_t LoadedCount() const;
    // Blocks until the reading and decoding threads have nothing left to do; their results
    // reach the game with the next frame. For tests that step the engine frame by frame.
    void WaitForWorkers();

    // The decoder of a kind (templates, data assets; a built-in kind may be taken over too).
    void RegisterDecoder(AssetKind kind, Decoder decoder);

    // The cache folder: by default "<Application::CachePath()>/bundles".
    void SetCacheFolder(std::filesystem::path folder);
    std::filesystem::path CacheFolder() const;

private:
    using TypeCheck = std::function<bool(Object*)>;
    AssetHandle Load(std::string_view key, TypeCheck typeCheck, std::string typeName);
    std::vector<const CatalogueBundle*> BundlesFor(const std::vector<std::string>& keys,
                                                   std::map<std::string, std::string>* firstKeys) const;
    void StartRead(const std::shared_ptr<detail::AssetLoad>& load, const CatalogueBundle& bundle);
    void FinishLoad(const std::shared_ptr<detail::AssetLoad>& load, detail::LoadResult& result);
    void FailLoad(const std::shared_ptr<detail::AssetLoad>& load, std::string error);
    void PollDownloads();
    void FreeReleased();
    void Shutdown();

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted results check it
    std::shared_ptr<const Catalogue> catalogue_;
    std::unique_ptr<ContentUrl> url_;
    std::filesystem::path cacheFolder_;
    std::unordered_map<int, Decoder> decoders_;
    std::unordered_map<std::string, std::shared_ptr<detail::AssetLoad>> loads_;
    std::vector<std::shared_ptr<detail::AssetLoad>> released_;
    std::vector<std::shared_ptr<detail::DownloadState>> downloads_;
    std::vector<std::shared_ptr<void>> pendingInits_;  // catalogue reads in flight
    std::unique_ptr<WorkerQueue> network_;
    std::unique_ptr<WorkerQueue> decode_;
    bool shutDown_ = false;
};

}  // namespace tx
