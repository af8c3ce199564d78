#pragma once
// BehaviorSubject<T>: a subject with a current value. A subscriber receives the current value
// at once, then every later OnNext (equal values included). After it ended, late subscribers
// get only the terminal signal. A handle, like Subject.
#include <exception>
#include <memory>

#include "platform/rx/Observable.h"

namespace tx {

template <class T>
class BehaviorSubject : public Observable<T> {
public:
    explicit BehaviorSubject(T initial = T{})
        : BehaviorSubject(std::make_shared<detail::ValueSubjectState<T>>(std::move(initial))) {}

    // The latest value (valid until the next OnNext).
    const T& Value() const { return state_->value; }

    // Stores `value` and delivers it (ignored once the subject has ended).
    void OnNext(const T& value) const {
        auto state = state_;
        if (state->core->IsStopped()) return;
        state->Publish(value);
    }
    void OnError(std::exception_ptr error) const {
        auto state = state_;
        state->core->OnError(std::move(error));
    }
    void OnCompleted() const {
        auto state = state_;
        state->core->OnCompleted();
    }

    bool IsStopped() const { return state_->core->IsStopped(); }
    bool HasObservers() const { return state_->core->HasObservers(); }
    std::size_t ObserverCount() const { return state_->core->ObserverCount(); }
    Observable<T> AsObservable() const { return *this; }

private:
    explicit BehaviorSubject(std::shared_ptr<detail::ValueSubjectState<T>> state)
        : Observable<T>(
              typename Observable<T>::SubscribeFunction([state](const Observer<T>& o) { return state->Subscribe(o); })),
          state_(std::move(state)) {}

    std::shared_ptr<detail::ValueSubjectState<T>> state_;
};

}  // namespace tx
