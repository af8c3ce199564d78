#pragma once
// Shared state behind AssetHandle and DownloadOperation (internal to the asset system).
// Everything here is touched on the main thread only, except the atomics that workers update.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/AssetKind.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Object.h"

namespace tx::detail {

enum class LoadPhase { Loading, Succeeded, Failed, Abandoned, Freed };

struct AssetLoad {
    std::string key;
    AssetKind kind = AssetKind::Text;
    std::string url;  // of its bundle, for messages
    LoadPhase phase = LoadPhase::Loading;
    std::unique_ptr<Object> object;
    std::string error;
    std::shared_ptr<std::atomic<float>> progress = std::make_shared<std::atomic<float>>(0.0f);
    int holders = 0;
    Subject<Unit> finished;  // one Unit and completion when the phase leaves Loading
};

struct AssetHandleState {
    std::shared_ptr<AssetLoad> load;
    bool released = false;
    // Set by typed loads: the asset must pass this test, or the handle reads as failed.
    std::function<bool(Object*)> typeCheck;
    std::string typeName;
    std::string typeError;  // filled when the check failed
};

enum class DownloadPhase { Running, Succeeded, Failed };

struct DownloadState {
    std::shared_ptr<std::atomic<std::int64_t>> downloaded = std::make_shared<std::atomic<std::int64_t>>(0);
    std::int64_t total = 0;
    std::int64_t lastReported = -1;
    DownloadPhase phase = DownloadPhase::Running;
    std::string error;
    Subject<double> progress;
};

}  // namespace tx::detail
