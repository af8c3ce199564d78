#pragma once
// ReactiveProperty<T>: a value that tells when it changes. A subscriber receives the current
// value at once, then each change: SetValue notifies only when the new value differs (==)
// from the held one; SetValueAndForceNotify always notifies. Dispose() completes every
// subscriber; afterwards the value can still be set but nobody is told. A handle, like Subject.
#include <memory>

#include "platform/rx/Observable.h"

namespace tx {

template <class T>
class ReactiveProperty : public Observable<T> {
public:
    explicit ReactiveProperty(T initial = T{})
        : ReactiveProperty(std::make_shared<detail::ValueSubjectState<T>>(std::move(initial))) {}

    // The held value (valid until it is next set).
    const T& Value() const { return state_->value; }

    void SetValue(const T& value) const {
        if (state_->value == value) return;
        SetValueAndForceNotify(value);
    }
    void SetValueAndForceNotify(const T& value) const {
        auto state = state_;
        if (state->core->IsStopped()) {
            state->value = value;
            return;
        }
        state->Publish(value);
    }

    void Dispose() const {
        auto state = state_;
        state->core->OnCompleted();
    }
    bool IsDisposed() const { return state_->core->IsStopped(); }
    bool HasObservers() const { return state_->core->HasObservers(); }
    std::size_t ObserverCount() const { return state_->core->ObserverCount(); }
    Observable<T> AsObservable() const { return *this; }

private:
    explicit ReactiveProperty(std::shared_ptr<detail::ValueSubjectState<T>> state)
        : Observable<T>(
              typename Observable<T>::SubscribeFunction([state](const Observer<T>& o) { return state->Subscribe(o); })),
          state_(std::move(state)) {}

    std::shared_ptr<detail::ValueSubjectState<T>> state_;
};

}  // namespace tx
