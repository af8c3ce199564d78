#pragma once
// The scene system's door to the asset-loading system. A back-end (the real asset system, or a
// test's) is installed per engine; without one every load fails with a clear error.
#include <functional>
#include <memory>
#include <string>

#include "platform/rx/Observable.h"
#include "scenes/AssetLoad.h"

namespace tx {

class AssetsHandler {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual AssetLoad Load(const std::string& key) = 0;
        // Loads can start (the asset system has read its catalogue).
        virtual bool Ready() const { return true; }
    };

    static void SetBackend(std::shared_ptr<Backend> backend);
    static AssetLoad Load(const std::string& key);
    // The back-end can load now (true without one: its loads fail at once, with the reason).
    static bool Ready();

    // Starts loading `path`; calls `callback` with the result (null on failure) when done; the
    // first value of `releaseObserver` releases the load.
    template <class T>
    static void LoadAssetAsync(const std::string& path, std::function<void(T*)> callback,
                               Observable<Unit> releaseObserver) {
        auto load = std::make_shared<AssetLoad>(Load(path));
        load->Completed().Subscribe([callback](Object* result) {
            if (callback) callback(dynamic_cast<T*>(result));
        });
        releaseObserver.First().Subscribe([load](const Unit&) { load->Release(); }, [](std::exception_ptr) {});
    }
};

}  // namespace tx
