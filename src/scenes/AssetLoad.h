#pragma once
// One load of an asset by key, as the scene system sees it: a shared handle that reports
// progress and completion, yields the loaded engine object, and is released once.
#include <memory>
#include <string>

#include "platform/rx/Observable.h"
#include "platform/scene/Object.h"

namespace tx {

// What an asset-loading back-end provides for one load.
class AssetLoadState {
public:
    virtual ~AssetLoadState() = default;
    virtual bool IsDone() const = 0;
    virtual bool Succeeded() const = 0;
    virtual float Progress() const = 0;
    virtual Object* Result() const = 0;  // null until done, or on failure
    virtual std::string Error() const = 0;
    // Yields the result once when the load is done (at once when it already is), then completes.
    virtual Observable<Object*> Completed() const = 0;
    virtual void Release() = 0;  // called once
};

class AssetLoad {
public:
    AssetLoad() = default;
    explicit AssetLoad(std::shared_ptr<AssetLoadState> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr && !released_; }
    bool IsDone() const { return IsValid() && state_->IsDone(); }
    bool Succeeded() const { return IsDone() && state_->Succeeded(); }
    float Progress() const { return IsValid() ? state_->Progress() : 0.0f; }
    Object* Result() const { return IsDone() ? state_->Result() : nullptr; }
    std::string Error() const { return IsValid() ? state_->Error() : std::string(); }
    Observable<Object*> Completed() const {
        return IsValid() ? state_->Completed() : Observable<Object*>::Return(nullptr);
    }
    // Gives the load back; harmless on an empty or released handle.
    void Release() {
        if (!IsValid()) return;
        released_ = true;
        state_->Release();
        state_.reset();
    }

private:
    std::shared_ptr<AssetLoadState> state_;
    bool released_ = false;
};

}  // namespace tx
