#pragma once
// A handle to something that can be ended early: a subscription, a timer, a running task.
//
// Disposable is a shared handle: copies refer to the same thing, and disposing any copy ends
// it. Disposing twice (or disposing an ended subscription) is harmless. Dropping a handle does
// NOT dispose: a subscription runs until it completes, fails or is disposed. To end work with
// an object, bind it: `stream.Subscribe(...).AddTo(this)` in a component.
//
// Main thread only, like everything in the stream layer.
#include <functional>
#include <memory>

namespace tx {

class Component;
class GameObject;
class CompositeDisposable;

namespace detail {
// What a Disposable refers to. Subscriptions, timers, groups and tasks implement it.
class DisposableBase {
public:
    virtual ~DisposableBase() = default;
    virtual void Dispose() = 0;
    // True once disposed or ended by itself (a completed subscription, a fired timer).
    virtual bool IsDisposed() const = 0;
};
}  // namespace detail

class Disposable {
public:
    // The empty handle: disposing it does nothing; it reads as disposed.
    Disposable() = default;
    explicit Disposable(std::shared_ptr<detail::DisposableBase> target) : target_(std::move(target)) {}

    // Runs `action` once, on the first Dispose. An exception from it is logged.
    static Disposable Create(std::function<void()> action);
    static Disposable Empty() { return {}; }

    void Dispose() const;
    bool IsDisposed() const { return !target_ || target_->IsDisposed(); }
    // Same underlying thing.
    bool operator==(const Disposable& other) const { return target_ == other.target_; }

    // Disposed when `owner` is destroyed (at the end of the frame of its destruction); at once
    // when the owner is null or its destruction is already pending. Returns this handle.
    Disposable AddTo(Component* owner) const;
    Disposable AddTo(GameObject* owner) const;
    // Added to the group (disposed with it; at once when the group is disposed already).
    Disposable AddTo(const CompositeDisposable& group) const;

private:
    std::shared_ptr<detail::DisposableBase> target_;
};

}  // namespace tx
