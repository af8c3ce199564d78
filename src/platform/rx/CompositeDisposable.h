#pragma once
// A group of disposables ended together ("drop all subscriptions of the group").
//
// A shared handle, like Disposable: copies refer to the same group. Dispose() ends every member
// and every later Add disposes its argument at once; Clear() ends the members but keeps the
// group usable. Members that ended by themselves (completed subscriptions, fired timers) are
// dropped from time to time as the group grows, so a long-lived group does not accumulate them.
#include <cstddef>
#include <memory>

#include "platform/rx/Disposable.h"

namespace tx {

class CompositeDisposable {
public:
    CompositeDisposable();

    void Add(const Disposable& member) const;
    // Ends the members, in the order they were added; later additions are disposed at once.
    void Dispose() const;
    // Ends the current members; the group stays open for new ones.
    void Clear() const;
    bool IsDisposed() const;
    // Members held now (ended members may still be counted until the next clean-up).
    std::size_t Count() const;

    // The group as one Disposable (to put it in another group or bind it to an object).
    Disposable AsDisposable() const;
    operator Disposable() const { return AsDisposable(); }

private:
    class State;
    std::shared_ptr<State> state_;
};

}  // namespace tx
