#pragma once
// The process-wide message hub: Publish delivers a message synchronously, before it returns,
// to every receiver of that message type subscribed at that moment, in subscription order.
// Nothing is queued or replayed: a message published while nobody listens is lost, and a
// receiver that subscribes during a delivery does not get that message. A receiver whose
// handler fails loses only its own subscription (see Observable.h).
// Receivers tie their subscriptions to their component (AddTo / TakeUntilDestroy).
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/rx/Subject.h"

namespace tx {

class MessageBroker {
public:
    explicit MessageBroker(Engine&) {}

    // The broker of the running engine.
    static MessageBroker& Default() { return Engine::Current().Service<MessageBroker>(); }

    template <class T>
    void Publish(const T& message) {
        Subject<T> subject = SubjectFor<T>();  // a handle: the map may change during delivery
        subject.OnNext(message);
    }
    template <class T>
    Observable<T> Receive() {
        return SubjectFor<T>().AsObservable();
    }

private:
    template <class T>
    Subject<T>& SubjectFor() {
        auto it = subjects_.find(std::type_index(typeid(T)));
        if (it == subjects_.end())
            it = subjects_.emplace(std::type_index(typeid(T)), std::make_shared<Subject<T>>()).first;
        return *static_cast<Subject<T>*>(it->second.get());
    }

    std::unordered_map<std::type_index, std::shared_ptr<void>> subjects_;
};

}  // namespace tx
