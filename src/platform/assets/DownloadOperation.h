#pragma once
// One run of AssetSystem::DownloadDependencies: the bundles some keys need that were not in
// the cache, fetched one after the other on a worker thread. A shared handle; main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace tx {

namespace detail {
struct DownloadState;
}

class DownloadOperation {
public:
    DownloadOperation() = default;  // no run: reads as done and succeeded, nothing to fetch

    bool IsDone() const;
    bool Succeeded() const;
    // Names the bundle, a key that needed it, the URL and the reason.
    const std::string& Error() const;
    std::int64_t DownloadedBytes() const;  // so far (read live from the worker)
    std::int64_t TotalBytes() const;       // what was missing when the run started
    // Downloaded / total: below 1 while running, exactly 1 once succeeded (also for nothing
    // to fetch); on failure it stays where it stopped.
    double Progress() const;

    // The progress: the current value at subscription, then at most one value per frame while
    // bytes arrive, then 1 and completion, or the failure.
    Observable<double> AsObservable() const;
    // One Unit and completion when every bundle is in the cache; or the failure.
    Observable<Unit> Completed() const;

private:
    friend class AssetSystem;
    explicit DownloadOperation(std::shared_ptr<detail::DownloadState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::DownloadState> state_;
};

}  // namespace tx
