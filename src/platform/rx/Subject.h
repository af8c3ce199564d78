#pragma once
// Subject<T>: a hot stream you publish into. It is an Observable<T> (subscribe to it, chain
// operators on it) and a handle: copies refer to the same subject.
//
// Delivery (see SubjectCore.h): synchronous, to the observers subscribed when OnNext starts,
// in subscription order; late subscribers of an ended subject get its terminal signal.
// A handler that keeps a copy of the subject it listens to keeps both alive until the
// subscription ends; capture the owner instead.
#include <exception>
#include <memory>
#include <type_traits>

#include "platform/rx/Observable.h"

namespace tx {

template <class T>
class Subject : public Observable<T> {
public:
    Subject() : Subject(std::make_shared<detail::SubjectCore<T>>()) {}

    void OnNext(const T& value) const {
        auto core = core_;
        core->OnNext(value);
    }
    void OnNext() const requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
    void OnError(std::exception_ptr error) const {
        auto core = core_;
        core->OnError(std::move(error));
    }
    void OnCompleted() const {
        auto core = core_;
        core->OnCompleted();
    }

    bool IsStopped() const { return core_->IsStopped(); }
    bool HasObservers() const { return core_->HasObservers(); }
    std::size_t ObserverCount() const { return core_->ObserverCount(); }
    // The subscribing side only (hides OnNext from whoever receives it).
    Observable<T> AsObservable() const { return *this; }

private:
    explicit Subject(std::shared_ptr<detail::SubjectCore<T>> core)
        : Observable<T>(
              typename Observable<T>::SubscribeFunction([core](const Observer<T>& o) { return core->Subscribe(o); })),
          core_(std::move(core)) {}

    std::shared_ptr<detail::SubjectCore<T>> core_;
};

}  // namespace tx
