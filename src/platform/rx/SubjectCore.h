#pragma once
// The observer list shared by the subjects (internal to the stream layer).
//
// Delivery contract (the message broker and every subject rely on it):
// - OnNext delivers synchronously, before it returns, to the observers subscribed at the
//   moment it starts, in subscription order;
// - an observer that subscribes during a delivery does not receive that value;
// - an observer disposed during a delivery and not yet reached is skipped;
// - a handler may publish again (re-entrant OnNext): the inner value is delivered completely,
//   then the outer delivery goes on;
// - after OnCompleted / OnError, late subscribers receive that terminal signal at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"

namespace tx::detail {

template <class T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    // Adds `observer`; the returned Disposable removes it. A stopped subject delivers its
    // terminal signal at once and returns an empty Disposable.
    Disposable Subscribe(const Observer<T>& observer) {
        if (stopped_) {
            if (error_)
                observer.OnError(error_);
            else
                observer.OnCompleted();
            return Disposable();
        }
        const std::uint64_t id = nextId_++;
        entries_.push_back({id, observer});
        ++live_;
        return Disposable::Create([weak = this->weak_from_this(), id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void OnNext(const T& value) {
        if (stopped_) return;
        auto self = this->shared_from_this();  // a handler may drop the last handle to the subject
        ++delivering_;
        const std::size_t count = entries_.size();
        // Index-based: handlers may add observers (reallocating) or end the subject (clearing).
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].observer.IsStopped()) continue;
            entries_[i].observer.OnNext(value);
        }
        if (--delivering_ == 0) Compact();
    }

    void OnError(std::exception_ptr error) {
        if (stopped_) return;
        error_ = error ? error : std::make_exception_ptr(std::runtime_error("a subject failed without an error"));
        Terminate();
    }

    void OnCompleted() {
        if (stopped_) return;
        Terminate();
    }

    bool IsStopped() const { return stopped_; }
    bool HasObservers() const { return live_ > 0; }
    std::size_t ObserverCount() const { return live_; }

    // Forgets every observer without signalling them (their source is gone).
    void DropObservers() {
        std::vector<Entry> entries;
        entries.swap(entries_);
        live_ = 0;
    }

private:
    struct Entry {
        std::uint64_t id;
        Observer<T> observer;  // empty once removed during a delivery
    };

    void Terminate() {
        stopped_ = true;
        auto self = this->shared_from_this();
        std::vector<Entry> entries;
        entries.swap(entries_);
        live_ = 0;
        for (const Entry& entry : entries) {
            if (entry.observer.IsStopped()) continue;  // disposed meanwhile
            if (error_)
                entry.observer.OnError(error_);
            else
                entry.observer.OnCompleted();
        }
    }

    void Remove(std::uint64_t id) {
        // Entries stay ordered by id: appended in id order, and removal keeps the order.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& entry, std::uint64_t key) { return entry.id < key; });
        if (it == entries_.end() || it->id != id || it->observer.IsEmpty()) return;
        --live_;
        if (delivering_ > 0) {
            // Keep the indices of the running delivery; the hole goes when it ends.
            it->observer.Reset();
            ++holes_;
        } else {
            Observer<T> removed = std::move(it->observer);  // released after the erase
            entries_.erase(it);
        }
    }

    void Compact() {
        if (holes_ == 0) return;
        holes_ = 0;
        std::erase_if(entries_, [](const Entry& entry) { return entry.observer.IsEmpty(); });
    }

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    std::size_t holes_ = 0;
    std::uint64_t nextId_ = 1;
    int delivering_ = 0;
    bool stopped_ = false;
    std::exception_ptr error_;
};

// A subject that also holds a current value (BehaviorSubject, ReactiveProperty).
template <class T>
struct ValueSubjectState {
    explicit ValueSubjectState(T initial) : value(std::move(initial)) {}

    // Subscribes `o` and then hands it the current value (unless the subject has ended).
    Disposable Subscribe(const Observer<T>& o) {
        Disposable entry = core->Subscribe(o);
        if (!core->IsStopped()) {
            const T current = value;  // a copy: the handler may change the value
            o.OnNext(current);
        }
        return entry;
    }
    void Publish(const T& next) {
        value = next;
        const T current = value;
        core->OnNext(current);
    }

    std::shared_ptr<SubjectCore<T>> core = std::make_shared<SubjectCore<T>>();
    T value;
};

}  // namespace tx::detail
