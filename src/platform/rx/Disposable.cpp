/*
 * Implements the disposable handle: a shared target does the ending, while AddTo passes the handle
 * to an object's lifetime or to a group and returns it for chaining. Create wraps a plain function
 * in such a target.
 */
#include "platform/rx/Disposable.h"

#include "platform/core/Log.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ObjectLifetime.h"
#include "platform/rx/Sink.h"

namespace tx {
namespace {

class ActionDisposable final : public detail::DisposableBase {
public:
    explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}
    void Dispose() override {
        if (disposed_) return;
        // The flag is set and the action moved out before it runs, so an action that disposes its
        // own handle does not run twice, and its captures are released when this call ends instead
        // of living as long as the handle.
        disposed_ = true;
        auto action = std::move(action_);
        action_ = nullptr;
        if (!action) return;
        try {
            action();
        } catch (...) {
            Log::Error("Disposable: the dispose action failed: " + detail::DescribeError(std::current_exception()));
        }
    }
    bool IsDisposed() const override { return disposed_; }

private:
    std::function<void()> action_;
    bool disposed_ = false;
};

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

void Disposable::Dispose() const {
    // A local reference: disposing may drop the last other owner of the target (or of this handle).
    if (auto target = target_) target->Dispose();
}

Disposable Disposable::AddTo(Component* owner) const {
    ObjectLifetime::Bind(owner, *this);
    return *this;
}

Disposable Disposable::AddTo(GameObject* owner) const {
    ObjectLifetime::Bind(owner, *this);
    return *this;
}

Disposable Disposable::AddTo(const CompositeDisposable& group) const {
    group.Add(*this);
    return *this;
}

}  // namespace tx
