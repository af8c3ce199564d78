#include "platform/assets/AssetSystem.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/assets/AssetLoadState.h"
#include "platform/assets/AudioDecoder.h"
#include "platform/assets/BundleCache.h"
#include "platform/assets/BundleFile.h"
#include "platform/assets/Catalogue.h"
#include "platform/assets/ContentUrl.h"
#include "platform/assets/ImageDecoder.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/UrlFetcher.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/MainLoopDispatcher.h"

namespace tx {

namespace detail {
// What a worker hands back for one load: an error, or the bytes for a main-loop decoder, or a
// maker that builds the decoded object (engine objects are made on the main loop only).
struct LoadResult {
    // Empty means success: FinishLoad tests it before it looks at the other two fields.
    std::string error;
    std::vector<std::uint8_t> bytes;
    // Preferred over bytes when set. An empty maker tells FinishLoad to pass the bytes to the
    // decoder registered for the kind.
    std::function<std::unique_ptr<Object>()> make;
};
}  // namespace detail

namespace {

namespace fs = std::filesystem;
using detail::AssetLoad;
using detail::DownloadPhase;
using detail::DownloadState;
using detail::LoadPhase;
using detail::LoadResult;

// 64 shifted left by 20 is 67,108,864 bytes, the limit given to the fetch of a catalogue.
constexpr std::size_t kMaxCatalogueBytes = 64u << 20;

// Outcome of one Initialize call, shared by its stream and the task that delivers the result. A
// subscriber that comes after done is set is answered from error, where an empty text means
// success; an earlier one waits on finished.
struct InitState {
    bool done = false;
    std::string error;
    Subject<Unit> finished;
};

// "Assets/UI/Logo.png" → "Logo", "Assets/UI/StartPanel.template" → "StartPanel".
std::string ObjectNameFor(std::string_view key) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole key is taken as the
    // name.
    std::string_view name = key.substr(key.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // Cuts at the last dot, so "A.b.png" gives "A.b". The dot > 0 test keeps a name such as ".png"
    // whole instead of making it empty.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

// The suffix must be given in lower case, because only the characters of the text are lowered
// before comparing.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Everything RunRead needs, copied out of the system on the main loop, so that the worker reads
// neither the catalogue nor the maps, which may change meanwhile.
struct ReadJob {
    std::string key;
    AssetKind kind = AssetKind::Text;
    // Size according to the catalogue; RunRead compares it with the size in the bundle's own
    // entry.
    std::int64_t expectedSize = 0;
    fs::path source;
    // False leaves the bytes undecoded, for a registered decoder to handle in FinishLoad.
    bool decodeHere = false;
    std::shared_ptr<std::atomic<float>> progress;
};

// On a worker: the asset's bytes from its bundle file, decoded when its kind allows.
void RunRead(const ReadJob& job, LoadResult& result) {
    try {
        const BundleFile bundle = BundleFile::Open(job.source);
        const BundleEntry* entry = bundle.Find(job.key);
        if (!entry) throw std::runtime_error("the bundle file " + job.source.string() + " does not hold it");
        if (entry->kind != job.kind)
            throw std::runtime_error("the bundle holds it as a " + std::string(AssetKinds::Name(entry->kind)) +
                                     ", the catalogue as a " + std::string(AssetKinds::Name(job.kind)));
        if (static_cast<std::int64_t>(entry->size) != job.expectedSize)
            throw std::runtime_error("the bundle holds " + std::to_string(entry->size) + " bytes, the catalogue says " +
                                     std::to_string(job.expectedSize));
        std::vector<std::uint8_t> bytes = bundle.Read(*entry);
        job.progress->store(0.5f, std::memory_order_relaxed);
        if (!job.decodeHere) {
            result.bytes = std::move(bytes);
            return;
        }
        const std::string name = ObjectNameFor(job.key);
        switch (job.kind) {
            case AssetKind::Sprite: {
                auto image = std::make_shared<ImageDecoder::Image>(
                    ImageDecoder::Decode(bytes, ImageDecoder::FormatOf(job.key)));
                result.make = [image, name]() -> std::unique_ptr<Object> {
                    return std::make_unique<Sprite>(name, image->width, image->height, std::move(image->rgba));
                };
                break;
            }
            case AssetKind::AudioClip: {
                const AudioClip::Format format = AudioDecoder::Inspect(bytes);
                const bool namedOgg = EndsWithNoCase(job.key, ".ogg");
                if (namedOgg != (format.encoding == AudioEncoding::OggVorbis))
                    throw std::runtime_error(namedOgg ? "named .ogg but holds a WAV sound"
                                                      : "named .wav but holds an OGG sound");
                auto encoded = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
                result.make = [format, encoded, name]() -> std::unique_ptr<Object> {
                    return std::make_unique<AudioClip>(name, format, std::move(*encoded));
                };
                break;
            }
            case AssetKind::Text: {
                std::size_t skip = 0;
                if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
                auto text = std::make_shared<std::string>(bytes.begin() + static_cast<std::ptrdiff_t>(skip),
                                                          bytes.end());
                result.make = [text, name]() -> std::unique_ptr<Object> {
                    return std::make_unique<TextAsset>(name, std::move(*text));
                };
                break;
            }
            default: result.bytes = std::move(bytes); break;
        }
        job.progress->store(0.9f, std::memory_order_relaxed);
    } catch (const std::exception& e) {
        result.error = e.what();
    }
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------

AssetSystem::AssetSystem(Engine& engine)
    : network_(std::make_unique<WorkerQueue>("asset downloads")),
      decode_(std::make_unique<WorkerQueue>("asset decoding", ImageDecoder::ThreadCleanup)) {
    UrlFetcher::GlobalInit();
    ImageDecoder::GlobalInit();
    engine.AddPhaseHook(FramePhase::Frame, [this] { PollDownloads(); });
    engine.AddPhaseHook(FramePhase::Destroy, [this] { FreeReleased(); });
    engine.OnShutdown([this] { Shutdown(); });
}

AssetSystem::~AssetSystem() { Shutdown(); }

AssetSystem& AssetSystem::Get() { return Engine::Current().Service<AssetSystem>(); }

void AssetSystem::Shutdown() {
    // Reached from the engine's shutdown callback and again from the destructor; the flag makes
    // the second call do nothing.
    if (shutDown_) return;
    shutDown_ = true;
    alive_.reset();  // results still in flight are dropped
    // The network queue is stopped first because its jobs post follow-up reads to the decode
    // queue.
    network_->Stop();
    decode_->Stop();
    // Free every asset while the other engine services still exist, and let go of whoever
    // still waits (their streams end without a signal, as when any source goes away).
    auto drop = [](const std::shared_ptr<AssetLoad>& load) {
        // Handles may still share this load after shutdown, so the object is destroyed explicitly
        // instead of waiting for the last reference to go. Running this twice does no harm, which
        // matters because a released load can be in both loads_ and released_.
        load->object.reset();
        load->phase = LoadPhase::Freed;
        load->finished = Subject<Unit>();
    };
    for (auto& [key, load] : loads_) drop(load);
    for (auto& load : released_) drop(load);
    loads_.clear();
    released_.clear();
    for (auto& download : downloads_) download->progress = Subject<double>();
    downloads_.clear();
    // The list stores void pointers because InitState is known in this source alone; each element
    // was put in as an InitState, which makes the cast valid.
    for (auto& init : pendingInits_) static_cast<InitState*>(init.get())->finished = Subject<Unit>();
    pendingInits_.clear();
}

// ---- Catalogue ----------------------------------------------------------------------------

Observable<Unit> AssetSystem::Initialize(const std::string& contentUrl) {
    ContentUrl url;
    try {
        url = ContentUrl::Parse(contentUrl);
    } catch (const std::invalid_argument& e) {
        const std::string error = std::string("cannot initialise the asset catalogue: ") + e.what();
        Log::Error(error);
        return Observable<Unit>::Throw(std::runtime_error(error));
    }
    auto state = std::make_shared<InitState>();
    pendingInits_.push_back(state);
    const std::string catalogueUrl = url.Join(Catalogue::kFileName);
    const std::atomic<bool>* stop = &network_->StopFlag();
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<InitState> weakState = state;
    network_->Post([this, alive, weakState, url, catalogueUrl, stop] {
        std::shared_ptr<const Catalogue> catalogue;
        std::string error;
        try {
            const std::vector<std::uint8_t> bytes = UrlFetcher::FetchAll(catalogueUrl, kMaxCatalogueBytes, stop);
            catalogue = std::make_shared<const Catalogue>(Catalogue::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), catalogueUrl));
        } catch (const std::invalid_argument& e) {
            error = std::string("cannot read the asset ") + e.what();  // "catalogue <url>: …"
        } catch (const std::exception& e) {
            error = "cannot read the asset catalogue " + catalogueUrl + ": " + e.what();
        }
        MainLoopDispatcher::PostTask(
            [this, alive, weakState, url, catalogue, error] {
                if (alive.expired()) return;
                auto state = weakState.lock();
                std::erase(pendingInits_, std::static_pointer_cast<void>(state));
                if (catalogue) {
                    catalogue_ = catalogue;
                    url_ = std::make_unique<ContentUrl>(url);
                    Log::Info("asset catalogue: " + std::to_string(catalogue->Assets().size()) + " assets in " +
                              std::to_string(catalogue->Bundles().size()) + " bundles from " + url.Text());
                } else {
                    Log::Error(error);
                }
                if (!state) return;
                state->done = true;
                state->error = error;
                if (catalogue) {
                    state->finished.OnNext(Unit{});
                    state->finished.OnCompleted();
                } else {
                    state->finished.OnError(std::make_exception_ptr(std::runtime_error(error)));
                }
            },
            "asset catalogue " + catalogueUrl);
    });
    return Observable<Unit>::Create([state](const Observer<Unit>& o) -> Disposable {
        if (!state->done) return state->finished.Subscribe(o);
        if (state->error.empty()) {
            o.OnNext(Unit{});
            o.OnCompleted();
        } else {
            o.OnError(std::make_exception_ptr(std::runtime_error(state->error)));
        }
        return {};
    });
}

bool AssetSystem::IsInitialized() const { return catalogue_ != nullptr; }

const std::string& AssetSystem::ContentUrlText() const {
    static const std::string empty;
    // Returns a reference, so the case without a catalogue needs a string that outlives the call.
    return url_ ? url_->Text() : empty;
}

std::vector<std::string> AssetSystem::Keys() const {
    std::vector<std::string> keys;
    if (!catalogue_) return keys;
    keys.reserve(catalogue_->Assets().size());
    for (const CatalogueAsset& asset : catalogue_->Assets()) keys.push_back(asset.key);
    return keys;
}

bool AssetSystem::Has(std::string_view key) const { return catalogue_ && catalogue_->FindAsset(key); }

std::optional<AssetKind> AssetSystem::KindOf(std::string_view key) const {
    const CatalogueAsset* asset = catalogue_ ? catalogue_->FindAsset(key) : nullptr;
    if (!asset) return std::nullopt;
    return asset->kind;
}

std::vector<const CatalogueBundle*> AssetSystem::BundlesFor(const std::vector<std::string>& keys,
                                                            std::map<std::string, std::string>* firstKeys) const {
    // Throws for a missing catalogue or an unknown key; both callers turn this into a failed
    // stream or operation.
    if (!catalogue_) throw std::runtime_error("the asset catalogue is not initialised (call Initialize first)");
    std::map<std::string, std::string> needed;  // bundle → the first key that needs it
    for (const std::string& key : keys) {
        const CatalogueAsset* asset = catalogue_->FindAsset(key);
        if (!asset) throw std::runtime_error("no asset \"" + key + "\" in the catalogue of " + url_->Text());
        // emplace leaves an existing entry alone. For keys a, b and c in bundles X, Y and X, the
        // map holds X→a and Y→b, so each bundle appears once, ordered by name, with the key to
        // blame in messages.
        needed.emplace(asset->bundle, key);
    }
    std::vector<const CatalogueBundle*> bundles;
    for (const auto& [name, key] : needed) bundles.push_back(catalogue_->FindBundle(name));
    if (firstKeys) *firstKeys = std::move(needed);
    return bundles;
}

// ---- Downloads ----------------------------------------------------------------------------

Observable<std::int64_t> AssetSystem::GetDownloadSize(std::vector<std::string> keys) const {
    std::weak_ptr<int> alive = alive_;
    const AssetSystem* self = this;
    return Observable<std::int64_t>::Defer([alive, self, keys]() -> Observable<std::int64_t> {
        if (alive.expired()) return Observable<std::int64_t>::Throw(std::runtime_error("the asset system is gone"));
        try {
            const BundleCache cache(self->CacheFolder());
            std::int64_t size = 0;
            for (const CatalogueBundle* bundle : self->BundlesFor(keys, nullptr))
                if (!cache.Has(*bundle)) size += bundle->size;
            return Observable<std::int64_t>::Return(size);
        } catch (const std::exception& e) {
            return Observable<std::int64_t>::Throw(
                std::runtime_error(std::string("cannot tell the download size: ") + e.what()));
        }
    });
}

DownloadOperation AssetSystem::DownloadDependencies(std::vector<std::string> keys) {
    auto state = std::make_shared<DownloadState>();
    std::map<std::string, std::string> firstKeys;
    std::vector<const CatalogueBundle*> bundles;
    try {
        bundles = BundlesFor(keys, &firstKeys);
    } catch (const std::exception& e) {
        state->phase = DownloadPhase::Failed;
        state->error = std::string("cannot download: ") + e.what();
        Log::Error(state->error);
        return DownloadOperation(state);
    }
    const BundleCache cache(CacheFolder());
    struct Item {
        CatalogueBundle bundle;
        std::string url;
        std::string key;
    };
    std::vector<Item> missing;
    for (const CatalogueBundle* bundle : bundles) {
        if (cache.Has(*bundle)) continue;
        missing.push_back({*bundle, url_->Join(bundle->file), firstKeys[bundle->name]});
        state->total += bundle->size;
    }
    if (missing.empty()) {
        state->phase = DownloadPhase::Succeeded;
        return DownloadOperation(state);
    }
    downloads_.push_back(state);
    const std::atomic<bool>* stop = &network_->StopFlag();
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<DownloadState> weakState = state;
    auto counter = state->downloaded;
    network_->Post([this, alive, weakState, counter, cache, missing, stop] {
        std::string error;
        std::vector<std::string> removed = cache.RemoveLeftovers();
        for (const Item& item : missing) {
            const std::int64_t before = counter->load();
            try {
                if (!cache.Has(item.bundle)) {  // a load may have fetched it meanwhile
                    std::vector<std::string> old = cache.Download(
                        item.bundle, item.url,
                        [&](std::uint64_t bytes) { counter->fetch_add(static_cast<std::int64_t>(bytes)); }, stop);
                    removed.insert(removed.end(), old.begin(), old.end());
                }
            } catch (const std::exception& e) {
                error = "cannot download bundle \"" + item.bundle.name + "\" (needed by \"" + item.key + "\") from " +
                        item.url + ": " + e.what();
                break;
            }
            counter->store(before + item.bundle.size);
        }
        MainLoopDispatcher::PostTask(
            [this, alive, weakState, error, removed] {
                if (alive.expired()) return;
                for (const std::string& name : removed) Log::Info("asset cache: removed " + name);
                auto state = weakState.lock();
                if (!state) return;
                std::erase(downloads_, state);
                if (error.empty()) {
                    state->phase = DownloadPhase::Succeeded;
                    state->progress.OnNext(1.0);
                    state->progress.OnCompleted();
                } else {
                    state->phase = DownloadPhase::Failed;
                    state->error = error;
                    Log::Error(error);
                    state->progress.OnError(std::make_exception_ptr(std::runtime_error(error)));
                }
            },
            "asset download");
    });
    return DownloadOperation(state);
}

void AssetSystem::PollDownloads() {
    if (downloads_.empty()) return;
    const auto running = downloads_;  // a handler may start or end downloads
    for (const auto& state : running) {
        if (state->phase != DownloadPhase::Running) continue;
        // The count grows with received bytes and can pass the expected total until it is
        // corrected, so it is capped to keep the fraction at 1 or below.
        const std::int64_t now = std::min(state->downloaded->load(std::memory_order_relaxed), state->total);
        // Reports changes alone. lastReported starts at -1, so the first poll of a run still at 0
        // bytes does report 0.0.
        if (now == state->lastReported) continue;
        state->lastReported = now;
        const double fraction = static_cast<double>(now) / static_cast<double>(state->total);
        // With 250 of 1000 bytes this sends 0.25. The value 1.0 is left to the completion task,
        // because all bytes may have arrived before the job is known to have succeeded.
        if (fraction < 1.0) state->progress.OnNext(fraction);
    }
}

// ---- Loads --------------------------------------------------------------------------------

AssetHandle AssetSystem::Load(std::string_view key) { return Load(key, nullptr, {}); }

AssetHandle AssetSystem::Load(std::string_view key, TypeCheck typeCheck, std::string typeName) {
    auto state = std::make_shared<detail::AssetHandleState>();
    state->typeCheck = std::move(typeCheck);
    state->typeName = std::move(typeName);
    auto found = loads_.find(std::string(key));
    if (found != loads_.end()) {
        state->load = found->second;
        ++state->load->holders;
        return AssetHandle(state);
    }
    auto load = std::make_shared<AssetLoad>();
    load->key = std::string(key);
    load->holders = 1;
    state->load = load;
    if (shutDown_) {
        FailLoad(load, "cannot load \"" + load->key + "\": the engine is shutting down");
        return AssetHandle(state);
    }
    if (!catalogue_) {
        FailLoad(load,
                 "cannot load \"" + load->key + "\": the asset catalogue is not initialised (call Initialize first)");
        return AssetHandle(state);
    }
    const CatalogueAsset* asset = catalogue_->FindAsset(key);
    if (!asset) {
        FailLoad(load, "cannot load \"" + load->key + "\": no such asset in the catalogue of " + url_->Text());
        return AssetHandle(state);
    }
    const CatalogueBundle* bundle = catalogue_->FindBundle(asset->bundle);
    load->kind = asset->kind;
    load->url = url_->Join(bundle->file);
    loads_.emplace(load->key, load);
    StartRead(load, *bundle);
    return AssetHandle(state);
}

void AssetSystem::StartRead(const std::shared_ptr<AssetLoad>& load, const CatalogueBundle& bundle) {
    // Dereferenced without a test because Load has just found the key in this same catalogue.
    const CatalogueAsset& asset = *catalogue_->FindAsset(load->key);
    const BundleCache cache(CacheFolder());
    ReadJob job;
    job.key = load->key;
    job.kind = load->kind;
    job.expectedSize = asset.size;
    // Decided once, when the read starts. A decoder registered later for a built-in kind affects
    // later loads, not this one.
    job.decodeHere = AssetKinds::IsBuiltIn(load->kind) && !decoders_.contains(static_cast<int>(load->kind));
    job.progress = load->progress;

    std::weak_ptr<int> alive = alive_;
    // Weak, so a job in progress does not keep a load that everyone has given up; its result is
    // then dropped on arrival.
    std::weak_ptr<AssetLoad> weakLoad = load;
    auto deliver = [this, alive, weakLoad, key = load->key](std::shared_ptr<LoadResult> result) {
        MainLoopDispatcher::PostTask(
            [this, alive, weakLoad, result] {
                if (alive.expired()) return;
                if (auto load = weakLoad.lock()) FinishLoad(load, *result);
            },
            "asset load " + key);
    };
    auto read = [job, deliver](fs::path source) mutable {
        job.source = std::move(source);
        auto result = std::make_shared<LoadResult>();
        RunRead(job, *result);
        deliver(result);
    };

    // Picks the source in order: a cached bundle, then the local content folder, then a download.
    // The first two need no network and go straight to the decode queue.
    if (cache.Has(bundle)) {
        decode_->Post([read, path = cache.PathFor(bundle)]() mutable { read(path); });
    } else if (url_->IsFile()) {
        decode_->Post([read, path = url_->LocalFolder() / bundle.file]() mutable { read(path); });
    } else {
        WorkerQueue* decode = decode_.get();
        const std::atomic<bool>* stop = &network_->StopFlag();
        // Captures the bundle by copy, for the catalogue may be replaced before the job runs.
        network_->Post([read, deliver, decode, cache, bundle, url = load->url, stop]() mutable {
            try {
                // Checked again on the worker, since an earlier job may have fetched the same
                // bundle after the check on the main loop.
                if (!cache.Has(bundle)) (void)cache.Download(bundle, url, nullptr, stop);
            } catch (const std::exception& e) {
                auto result = std::make_shared<LoadResult>();
                result->error = std::string("cannot download its bundle: ") + e.what();
                deliver(result);
                return;
            }
            // Hands over to the decode queue, so that reading and decoding do not hold up further
            // downloads.
            decode->Post([read, path = cache.PathFor(bundle)]() mutable { read(path); });
        });
    }
}

void AssetSystem::FinishLoad(const std::shared_ptr<AssetLoad>& load, LoadResult& result) {
    if (load->phase != LoadPhase::Loading) return;  // given up meanwhile
    if (!result.error.empty()) {
        FailLoad(load, "cannot load \"" + load->key + "\" from " + load->url + ": " + result.error);
        return;
    }
    std::unique_ptr<Object> object;
    try {
        if (result.make) {
            object = result.make();
        } else {
            auto decoder = decoders_.find(static_cast<int>(load->kind));
            if (decoder == decoders_.end() || !decoder->second)
                throw std::runtime_error("no decoder is registered for " + std::string(AssetKinds::Name(load->kind)) +
                                         " assets");
            object = decoder->second(load->key, result.bytes);
            if (!object)
                throw std::runtime_error("the " + std::string(AssetKinds::Name(load->kind)) + " decoder gave nothing");
        }
    } catch (const std::exception& e) {
        FailLoad(load, "cannot load \"" + load->key + "\" from " + load->url + ": " + e.what());
        return;
    }
    if (object->Name().empty()) object->SetName(ObjectNameFor(load->key));
    load->object = std::move(object);
    load->phase = LoadPhase::Succeeded;
    load->progress->store(1.0f);
    load->finished.OnNext(Unit{});
    load->finished.OnCompleted();
}

void AssetSystem::FailLoad(const std::shared_ptr<AssetLoad>& load, std::string error) {
    load->phase = LoadPhase::Failed;
    load->error = std::move(error);
    auto found = loads_.find(load->key);
    // The entry is removed only if it is this very load; a load refused inside Load was not
    // entered, and another load under the same key must stay.
    if (found != loads_.end() && found->second == load) loads_.erase(found);  // the next load tries again
    Log::Error(load->error);
    // A failure is also signalled as a normal Unit: finished says that loading ended, and phase
    // and error say how.
    load->finished.OnNext(Unit{});
    load->finished.OnCompleted();
}

bool AssetSystem::Release(AssetHandle& handle) {
    auto& state = handle.state_;
    if (!state || state->released) return false;
    // Marked on the state shared by copies of the handle, so releasing a second copy returns false
    // and does not lower the count twice.
    state->released = true;
    std::shared_ptr<AssetLoad> load = state->load;
    if (--load->holders > 0) return true;
    if (load->phase == LoadPhase::Loading) {
        // FinishLoad ignores a result that arrives in this phase. With the entry gone, the next
        // Load of the key starts a fresh read, while those waiting on this one are told that it
        // ended.
        load->phase = LoadPhase::Abandoned;
        auto found = loads_.find(load->key);
        if (found != loads_.end() && found->second == load) loads_.erase(found);
        load->finished.OnNext(Unit{});
        load->finished.OnCompleted();
    } else if (load->phase == LoadPhase::Succeeded) {
        // The entry stays in loads_ until FreeReleased runs, which lets a Load in the same frame
        // take the asset back.
        released_.push_back(load);
    }
    return true;
}

void AssetSystem::FreeReleased() {
    if (released_.empty()) return;
    std::vector<std::shared_ptr<AssetLoad>> released;
    // Swapped out first, because destroying an object may release further handles, which then go
    // into the emptied list and wait for the next pass.
    released.swap(released_);
    for (const auto& load : released) {
        // A load released, taken back and released again is queued twice. The first entry frees it
        // and sets Freed, so the second is skipped here.
        if (load->holders > 0 || load->phase != LoadPhase::Succeeded) continue;  // loaded again meanwhile
        // Removed from the map before the object is destroyed, so a Load made during its
        // destruction starts anew instead of joining a dying asset.
        auto found = loads_.find(load->key);
        if (found != loads_.end() && found->second == load) loads_.erase(found);
        load->phase = LoadPhase::Freed;
        load->object.reset();
    }
}

int AssetSystem::HolderCount(std::string_view key) const {
    auto found = loads_.find(std::string(key));
    // Counts holders of a load still in progress too, and gives 0 for an asset that is released
    // but not yet freed.
    return found == loads_.end() ? 0 : found->second->holders;
}

void AssetSystem::WaitForWorkers() {
    // The order matters: a network job may post a read to the decode queue, so that queue is
    // waited for second.
    if (network_) network_->WaitIdle();
    if (decode_) decode_->WaitIdle();
}

std::size_t AssetSystem::LoadedCount() const {
    // Loads still in progress are in the map without an object and are not counted.
    return static_cast<std::size_t>(
        std::count_if(loads_.begin(), loads_.end(), [](const auto& entry) { return entry.second->object != nullptr; }));
}

void AssetSystem::RegisterDecoder(AssetKind kind, Decoder decoder) {
    decoders_[static_cast<int>(kind)] = std::move(decoder);
}

void AssetSystem::SetCacheFolder(fs::path folder) { cacheFolder_ = std::move(folder); }

fs::path AssetSystem::CacheFolder() const {
    // Worked out at each call, so a new folder applies to later operations, while jobs already
    // queued keep the cache they were given.
    if (!cacheFolder_.empty()) return cacheFolder_;
    return fs::path(Application::CachePath()) / "bundles";
}

}  // namespace tx
