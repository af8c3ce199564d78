#pragma once
// A replaceable slot holding one disposable: Set disposes the one it replaces. Once the slot is
// disposed, everything set into it is disposed at once. A shared handle, like Disposable.
#include <memory>

#include "platform/rx/Disposable.h"

namespace tx {

class SerialDisposable {
public:
    SerialDisposable();

    // Holds `next` and disposes the previous content (after `next` is in place).
    void Set(const Disposable& next) const;
    Disposable Get() const;
    void Dispose() const;
    bool IsDisposed() const;

    Disposable AsDisposable() const;
    operator Disposable() const { return AsDisposable(); }

private:
    class State;
    std::shared_ptr<State> state_;
};

}  // namespace tx
