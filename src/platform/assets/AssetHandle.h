#pragma once
// One load of an asset by key, as handed out by AssetSystem::Load. A handle is a shared
// handle: copies are the same load, and releasing any copy releases it (once).
//
// All loads of one key share one decoded asset; the asset goes when the last load holding it
// is released (AssetSystem::Release), at the end of that frame. Main thread only.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/rx/Observable.h"
#include "platform/scene/Object.h"

namespace tx {

namespace detail {
struct AssetLoad;
struct AssetHandleState;
}  // namespace detail

class AssetHandle {
public:
    AssetHandle() = default;  // holds no load

    // Holds a load that has not been released.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    const std::string& Key() const;

    // Finished: loaded, failed, or given up because every holder released it first.
    bool IsDone() const;
    bool Succeeded() const;
    // Why it failed: names the key, the bundle's URL and the reason (empty otherwise).
    const std::string& Error() const;
    // 0 to 1; 1 once done.
    float Progress() const;
    // The loaded asset while this handle holds it; null before, on failure and after release.
    Object* Result() const;
    template <class T>
    T* ResultAs() const {
        return dynamic_cast<T*>(Result());
    }

    // Yields the asset once and completes, also for a subscriber that comes after the load
    // finished. Fails with the load's error. A load given up before it finished completes
    // without a value.
    Observable<Object*> Completed() const;
    // The same, failing when the asset is not a T.
    template <class T>
    Observable<T*> CompletedAs() const {
        std::string key = state_ ? Key() : std::string();
        return Completed().Select([key](Object* object) {
            T* typed = dynamic_cast<T*>(object);
            if (!typed) throw std::runtime_error("asset \"" + key + "\" is not a " + typeid(T).name());
            return typed;
        });
    }

    bool operator==(const AssetHandle& other) const { return state_ == other.state_; }

private:
    friend class AssetSystem;
    explicit AssetHandle(std::shared_ptr<detail::AssetHandleState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::AssetHandleState> state_;
};

}  // namespace tx
