/*
 * Keeps the slot in a shared state, so copies of the handle replace and dispose the same content.
 */
#include "platform/rx/SerialDisposable.h"

namespace tx {

class SerialDisposable::State final : public detail::DisposableBase {
public:
    void Set(const Disposable& next) {
        if (disposed_) {
            next.Dispose();
            return;
        }
        Disposable previous = current_;
        // The slot is updated before the old content is disposed, so disposal code that calls back
        // in sees the new content.
        current_ = next;
        previous.Dispose();
    }
    Disposable Get() const { return current_; }
    void Dispose() override {
        if (disposed_) return;
        // Set before disposing, so a nested Dispose returns and a nested Set disposes its
        // argument.
        disposed_ = true;
        Disposable current = current_;
        current_ = Disposable();
        current.Dispose();
    }
    bool IsDisposed() const override { return disposed_; }

private:
    Disposable current_;
    bool disposed_ = false;
};

SerialDisposable::SerialDisposable() : state_(std::make_shared<State>()) {}

void SerialDisposable::Set(const Disposable& next) const {
    // The local copy keeps the state alive if disposing the old content destroys this handle.
    auto state = state_;
    state->Set(next);
}
Disposable SerialDisposable::Get() const { return state_->Get(); }
void SerialDisposable::Dispose() const {
    auto state = state_;
    state->Dispose();
}
bool SerialDisposable::IsDisposed() const { return state_->IsDisposed(); }

}  // namespace tx

namespace tx {
Disposable SerialDisposable::AsDisposable() const { return Disposable(state_); }
}  // namespace tx
