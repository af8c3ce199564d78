/*
 * Routes each load to the back-end held in the current engine's service slot, so the static
 * methods share state per engine and not per process. With an empty slot, Load logs the key and
 * returns an already finished load, so callers follow the same path for success and failure.
 */
#include "scenes/AssetsHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

// A load that failed at once.
class FailedLoad : public AssetLoadState {
public:
    // Done from the start but not succeeded, so a caller that tests only IsDone must still expect
    // a null result.
    explicit FailedLoad(std::string error) : error_(std::move(error)) {}
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return false; }
    float Progress() const override { return 1.0f; }
    Object* Result() const override { return nullptr; }
    std::string Error() const override { return error_; }
    Observable<Object*> Completed() const override { return Observable<Object*>::Return(nullptr); }
    // Nothing is held, so there is nothing to give back.
    void Release() override {}

private:
    std::string error_;
};

struct BackendHolder {
    explicit BackendHolder(Engine&) {}
    std::shared_ptr<AssetsHandler::Backend> backend;
};

}  // namespace

void AssetsHandler::SetBackend(std::shared_ptr<Backend> backend) {
    Engine::Current().Service<BackendHolder>().backend = std::move(backend);
}

bool AssetsHandler::Ready() {
    // An empty slot counts as ready; otherwise a caller waiting for readiness would wait forever
    // instead of seeing the load fail.
    const auto& backend = Engine::Current().Service<BackendHolder>().backend;
    return !backend || backend->Ready();
}

AssetLoad AssetsHandler::Load(const std::string& key) {
    auto& backend = Engine::Current().Service<BackendHolder>().backend;
    if (!backend) {
        const std::string error = "asset \"" + key + "\": no asset system is running";
        Log::Error(error);
        return AssetLoad(std::make_shared<FailedLoad>(error));
    }
    return backend->Load(key);
}

}  // namespace tx
