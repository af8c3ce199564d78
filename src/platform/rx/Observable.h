#pragma once
// Observable<T>: a cold stream of values that ends with completion or an error.
//
// Subscribing runs the stream's subscribe function; every subscription is its own run.
// A subscriber sees OnNext* (OnError | OnCompleted)? and nothing after the terminal signal or
// after it disposed its subscription. The Disposable returned by Subscribe ends the run early;
// dropping it does not (bind it to an object with AddTo, or keep it in a group).
//
// Failures never end the process:
// - a subscriber's OnNext/OnCompleted handler that throws is logged (Log::Error, naming the
//   file and line that subscribed) and that subscription is disposed; the source and the other
//   subscribers go on;
// - a stream that fails while its subscriber gave no error handler is logged the same way;
// - a function given to an operator (selector, predicate, factory) that throws fails the
//   stream with that exception.
//
// Operators are members and chain: `clicks.Where(...).Select(...).Take(1).Subscribe(...)`.
// Time operators run on the engine (game time unless a TimeKind says otherwise); see Rx.h for
// the time and frame sources. Everything runs on the main thread.
//
// Values are copied into operators and subjects: T must be copyable. A default-constructed
// Observable is the empty stream (it completes at once).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observer.h"
#include "platform/rx/Scheduler.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/SubjectCore.h"
#include "platform/rx/Unit.h"

namespace tx {

template <class T>
class Observable;

namespace detail {
template <class U>
U ObservableValueOf(const Observable<U>*);
// The value type of an Observable (or of a subject deriving from one).
template <class O>
using ObservableValue = decltype(ObservableValueOf(std::declval<std::decay_t<O>*>()));

template <class U>
auto ForwardNext(const Observer<U>& o) {
    return [o](const U& value) { o.OnNext(value); };
}
template <class U>
auto ForwardError(const Observer<U>& o) {
    return [o](std::exception_ptr error) { o.OnError(std::move(error)); };
}
template <class U>
auto ForwardCompleted(const Observer<U>& o) {
    return [o] { o.OnCompleted(); };
}
inline std::exception_ptr MakeError(const char* text) { return std::make_exception_ptr(std::runtime_error(text)); }
}  // namespace detail

// What WhenAll yields: one Unit for streams of Unit, the last values in argument order otherwise.
template <class T>
using WhenAllResult = std::conditional_t<std::is_same_v<T, Unit>, Unit, std::vector<T>>;

template <class T>
class Observable {
    static_assert(!std::is_reference_v<T> && !std::is_const_v<T> && !std::is_void_v<T>,
                  "Observable<T> carries plain values; use Unit for 'nothing'");

public:
    using ValueType = T;
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(subscribe ? std::make_shared<const SubscribeFunction>(std::move(subscribe)) : nullptr) {}

    // ---- Subscribing -------------------------------------------------------------------------
    // `where` names the subscription in log lines; leave it to its default.
    Disposable Subscribe(std::source_location where = std::source_location::current()) const {
        return Run(nullptr, nullptr, nullptr, where);
    }
    Disposable Subscribe(NextHandler onNext, std::source_location where = std::source_location::current()) const {
        return Run(std::move(onNext), nullptr, nullptr, where);
    }
    Disposable Subscribe(NextHandler onNext, ErrorHandler onError,
                         std::source_location where = std::source_location::current()) const {
        return Run(std::move(onNext), std::move(onError), nullptr, where);
    }
    Disposable Subscribe(NextHandler onNext, CompletedHandler onCompleted,
                         std::source_location where = std::source_location::current()) const {
        return Run(std::move(onNext), nullptr, std::move(onCompleted), where);
    }
    Disposable Subscribe(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted,
                         std::source_location where = std::source_location::current()) const {
        return Run(std::move(onNext), std::move(onError), std::move(onCompleted), where);
    }
    // Only the end of the stream matters (values are ignored).
    Disposable SubscribeCompleted(CompletedHandler onCompleted,
                                  std::source_location where = std::source_location::current()) const {
        return Run(nullptr, nullptr, std::move(onCompleted), where);
    }
    Disposable SubscribeCompleted(CompletedHandler onCompleted, ErrorHandler onError,
                                  std::source_location where = std::source_location::current()) const {
        return Run(nullptr, std::move(onError), std::move(onCompleted), where);
    }
    // Forwards every signal to another observer (for writing sources and operators).
    Disposable Subscribe(const Observer<T>& observer,
                         std::source_location where = std::source_location::current()) const {
        return Run([observer](const T& v) { observer.OnNext(v); },
                   [observer](std::exception_ptr e) { observer.OnError(std::move(e)); },
                   [observer] { observer.OnCompleted(); }, where);
    }

    // ---- Factories ---------------------------------------------------------------------------
    // `subscribe(observer)` runs for every subscription. It returns the Disposable that ends
    // the run (or nothing, when there is nothing to end). An exception from it fails the stream.
    template <class F>
    static Observable Create(F subscribe);
    // One value, then completion.
    static Observable Return(T value);
    // Completes at once.
    static Observable Empty() { return Observable(); }
    // Never signals anything.
    static Observable Never();
    // Fails at once with `error`.
    static Observable Throw(std::exception_ptr error);
    template <class E>
    requires std::is_base_of_v<std::exception, std::decay_t<E>>
    static Observable Throw(E error) { return Throw(std::make_exception_ptr(std::move(error))); }
    // `factory()` builds the stream anew at every subscription.
    template <class F>
    static Observable Defer(F factory);

    // ---- Combining many ----------------------------------------------------------------------
    // The values of all streams as they come; completes when all have completed (at once for
    // none); the first error fails it and ends the others.
    static Observable Merge(std::vector<Observable> sources);
    // Each stream after the previous one completed; completes after the last (at once for none).
    static Observable Concat(std::vector<Observable> sources);
    // Waits until every stream has completed, then yields once and completes: one Unit for
    // streams of Unit, else the last value of each stream in argument order (a stream that
    // completed without a value contributes T{}). With no streams it yields at once. The first
    // error fails it and ends the others.
    static Observable<WhenAllResult<T>> WhenAll(std::vector<Observable> sources);

    // ---- Filtering and mapping ---------------------------------------------------------------
    template <class Predicate>
    Observable Where(Predicate predicate) const;
    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    Observable<Unit> AsUnitObservable() const;
    // The first value, then completion; completing without a value is an error.
    Observable First() const;
    template <class Predicate>
    Observable First(Predicate predicate) const {
        return Where(std::move(predicate)).First();
    }
    // The first value, or `fallback` when the stream completes without one.
    Observable FirstOrDefault(T fallback = T{}) const;
    // The first `count` values, then completion (completes at once for count <= 0).
    Observable Take(std::int64_t count) const;
    Observable Skip(std::int64_t count) const;
    // Drops a value equal (==) to the one before it.
    Observable DistinctUntilChanged() const;

    // ---- Combining two -----------------------------------------------------------------------
    // (Templates, so that a braced list always picks the static forms above.)
    template <class O>
    requires std::is_convertible_v<const O&, Observable> Observable Merge(const O& other)
    const { return Merge(std::vector<Observable>{*this, Observable(other)}); }
    template <class O>
    requires std::is_convertible_v<const O&, Observable> Observable Concat(const O& other)
    const { return Concat(std::vector<Observable>{*this, Observable(other)}); }
    // Pairs the n-th values of both streams; completes when one side has completed and has no
    // value left waiting for a partner.
    template <class U, class F>
    auto Zip(const Observable<U>& other, F combine) const
        -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>>;
    template <class U>
    Observable<std::pair<T, U>> Zip(const Observable<U>& other) const {
        return Zip(other, [](const T& a, const U& b) { return std::pair<T, U>(a, b); });
    }
    // After this stream completes, runs `next` (this stream's values are dropped).
    template <class U>
    Observable<U> ContinueWith(const Observable<U>& next) const;
    // After this stream completes, runs the stream made by `factory(last value)` (or
    // `factory()`). Completing without a value is an error, except for streams of Unit.
    template <class F>
    requires(std::is_invocable_v<F&, const T&> || std::is_invocable_v<F&>) auto ContinueWith(F factory) const;
    // Each value starts the stream `factory(value)`; their values are merged. Completes when
    // this stream and every started stream have completed.
    template <class F>
    requires std::is_invocable_v<F&, const T&>
    auto SelectMany(F factory) const;
    template <class U>
    Observable<U> SelectMany(const Observable<U>& next) const {
        return SelectMany([next](const T&) { return next; });
    }
    // Values until `other` yields its first value; then completion. `other` completing
    // without a value changes nothing; `other` failing fails this stream.
    template <class U>
    Observable TakeUntil(const Observable<U>& other) const;
    // On error, continues with the stream made by `handler(error)`.
    template <class F>
    Observable Catch(F handler) const;

    // ---- Side effects ------------------------------------------------------------------------
    template <class F>
    Observable Do(F onNext) const;
    template <class F>
    Observable DoOnError(F onError) const;
    template <class F>
    Observable DoOnCompleted(F onCompleted) const;
    // Runs once when the subscription ends: after completion or error (once the subscriber has
    // seen it), or on disposal.
    template <class F>
    Observable Finally(F action) const;

    // ---- Sharing -----------------------------------------------------------------------------
    // One subscription to this stream, shared by every subscriber: made when the first
    // subscriber comes, disposed when the last one leaves (a later subscriber starts a new one).
    // Subscribers that come while it runs see only later values. After the stream ended, late
    // subscribers get its terminal signal.
    Observable Share() const;

    // ---- Time and frames (engine clocks) -----------------------------------------------------
    // Every value and the completion arrive `seconds` later (in the engine's Timers phase);
    // an error arrives at once and drops what was waiting.
    Observable Delay(double seconds, TimeKind kind = TimeKind::Game) const;
    // Every value and the completion arrive `frames` frames later, in that frame's Frame phase
    // (frames <= 0: unchanged); an error arrives at once.
    Observable DelayFrame(int frames) const;
    // Every signal is delivered from the main-loop dispatcher's next drain, in order.
    Observable ObserveOnMainLoop() const;

    // ---- Lifetime ----------------------------------------------------------------------------
    // Completes when `owner` is destroyed (at once when it is null or its destruction is
    // pending).
    Observable TakeUntilDestroy(Component* owner) const;
    Observable TakeUntilDestroy(GameObject* owner) const;

private:
    Disposable Run(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted,
                   std::source_location where) const;

    std::shared_ptr<const SubscribeFunction> subscribe_;
};

namespace detail {
// Yields one Unit and completes when `owner` is destroyed (Rx.cpp).
Observable<Unit> DestroyedSignal(Component* owner);
Observable<Unit> DestroyedSignal(GameObject* owner);
}  // namespace detail

// ================================ Implementation ================================================

template <class T>
Disposable Observable<T>::Run(NextHandler onNext, ErrorHandler onError, CompletedHandler onCompleted,
                              std::source_location where) const {
    auto sink = std::make_shared<detail::Sink<T>>(std::move(onNext), std::move(onError), std::move(onCompleted), where);
    Disposable result(sink);
    const std::shared_ptr<const SubscribeFunction> subscribe = subscribe_;  // the stream may go meanwhile
    Disposable upstream;
    {
        Observer<T> observer(sink);
        if (!subscribe) {
            observer.OnCompleted();
        } else {
            try {
                upstream = (*subscribe)(observer);
            } catch (...) {
                observer.OnError(std::current_exception());
            }
        }
    }  // a source that kept no observer can never deliver: the sink lets its handlers go here
    sink->SetUpstream(std::move(upstream));
    return result;
}

template <class T>
template <class F>
Observable<T> Observable<T>::Create(F subscribe) {
    using Result = std::invoke_result_t<F&, const Observer<T>&>;
    static_assert(std::is_void_v<Result> || std::is_convertible_v<Result, Disposable>,
                  "the subscribe function returns a Disposable or nothing");
    if constexpr (std::is_void_v<Result>) {
        return Observable(SubscribeFunction([subscribe](const Observer<T>& o) mutable {
            subscribe(o);
            return Disposable();
        }));
    } else {
        return Observable(
            SubscribeFunction([subscribe](const Observer<T>& o) mutable { return Disposable(subscribe(o)); }));
    }
}

template <class T>
Observable<T> Observable<T>::Return(T value) {
    return Create([value](const Observer<T>& o) {
        o.OnNext(value);
        o.OnCompleted();
    });
}

template <class T>
Observable<T> Observable<T>::Never() {
    return Create([](const Observer<T>&) {});
}

template <class T>
Observable<T> Observable<T>::Throw(std::exception_ptr error) {
    return Create([error](const Observer<T>& o) { o.OnError(error); });
}

template <class T>
template <class F>
Observable<T> Observable<T>::Defer(F factory) {
    return Create([factory](const Observer<T>& o) mutable {
        Observable<T> made = factory();  // an exception fails the subscription (Run catches it)
        return made.Subscribe(o);
    });
}

template <class T>
Observable<T> Observable<T>::Merge(std::vector<Observable> sources) {
    if (sources.empty()) return Empty();
    return Create([sources](const Observer<T>& o) {
        CompositeDisposable group;
        auto remaining = std::make_shared<std::size_t>(sources.size());
        for (const Observable& source : sources) {
            if (o.IsStopped()) break;
            group.Add(source.Subscribe(detail::ForwardNext(o), detail::ForwardError(o), [o, remaining] {
                if (--*remaining == 0) o.OnCompleted();
            }));
        }
        return group.AsDisposable();
    });
}

namespace detail {
template <class T>
struct ConcatRun : std::enable_shared_from_this<ConcatRun<T>> {
    std::vector<Observable<T>> sources;
    Observer<T> observer;
    SerialDisposable current;
    std::size_t next = 0;
    bool subscribing = false;
    bool again = false;

    // Subscribes the next source. A source that completes during its own subscription asks
    // for the next one through `again`, so a long list of such sources does not recurse.
    void SubscribeNext() {
        if (subscribing) {
            again = true;
            return;
        }
        subscribing = true;
        do {
            again = false;
            if (observer.IsStopped()) break;
            if (next == sources.size()) {
                observer.OnCompleted();
                break;
            }
            // Let go of each source once subscribed: a running source (a subject) that held
            // this run through its observer would otherwise keep itself alive in a cycle.
            const Observable<T> source = std::exchange(sources[next++], Observable<T>());
            auto keep = this->shared_from_this();
            current.Set(
                source.Subscribe(ForwardNext(observer), ForwardError(observer), [keep] { keep->SubscribeNext(); }));
        } while (again);
        subscribing = false;
    }
};
}  // namespace detail

template <class T>
Observable<T> Observable<T>::Concat(std::vector<Observable> sources) {
    if (sources.empty()) return Empty();
    return Create([sources](const Observer<T>& o) {
        auto run = std::make_shared<detail::ConcatRun<T>>();
        run->sources = sources;
        run->observer = o;
        run->SubscribeNext();
        return run->current.AsDisposable();
    });
}

template <class T>
Observable<WhenAllResult<T>> Observable<T>::WhenAll(std::vector<Observable> sources) {
    using Result = WhenAllResult<T>;
    return Observable<Result>::Create([sources](const Observer<Result>& o) {
        constexpr bool kUnit = std::is_same_v<T, Unit>;
        if (sources.empty()) {
            o.OnNext(Result{});
            o.OnCompleted();
            return Disposable();
        }
        struct State {
            std::vector<T> values;
            std::size_t remaining = 0;
        };
        auto state = std::make_shared<State>();
        if constexpr (!kUnit) state->values.resize(sources.size());
        state->remaining = sources.size();
        CompositeDisposable group;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (o.IsStopped()) break;
            auto onNext = [state, i](const T& value) {
                if constexpr (!kUnit) {
                    state->values[i] = value;
                } else {
                    (void)state, (void)i, (void)value;
                }
            };
            group.Add(sources[i].Subscribe(std::move(onNext), detail::ForwardError(o), [o, state] {
                if (--state->remaining != 0) return;
                if constexpr (kUnit)
                    o.OnNext(Unit{});
                else
                    o.OnNext(std::move(state->values));
                o.OnCompleted();
            }));
        }
        return group.AsDisposable();
    });
}

template <class T>
template <class Predicate>
Observable<T> Observable<T>::Where(Predicate predicate) const {
    const Observable source = *this;
    return Create([source, predicate](const Observer<T>& o) {
        return source.Subscribe(
            [o, predicate](const T& value) mutable {
                bool pass = false;
                try {
                    pass = static_cast<bool>(predicate(value));
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                if (pass) o.OnNext(value);
            },
            detail::ForwardError(o), detail::ForwardCompleted(o));
    });
}

template <class T>
template <class F>
auto Observable<T>::Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    static_assert(!std::is_void_v<U>, "Select needs a selector that returns a value (use Do for side effects)");
    const Observable source = *this;
    return Observable<U>::Create([source, selector](const Observer<U>& o) {
        return source.Subscribe(
            [o, selector](const T& value) mutable {
                std::optional<U> mapped;
                try {
                    mapped.emplace(selector(value));
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                o.OnNext(*mapped);
            },
            detail::ForwardError(o), detail::ForwardCompleted(o));
    });
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    if constexpr (std::is_same_v<T, Unit>) {
        return *this;
    } else {
        return Select([](const T&) { return Unit{}; });
    }
}

template <class T>
Observable<T> Observable<T>::First() const {
    const Observable source = *this;
    return Create([source](const Observer<T>& o) {
        return source.Subscribe(
            [o](const T& value) {
                o.OnNext(value);
                o.OnCompleted();
            },
            detail::ForwardError(o),
            [o] { o.OnError(detail::MakeError("First: the stream completed without a value")); });
    });
}

template <class T>
Observable<T> Observable<T>::FirstOrDefault(T fallback) const {
    const Observable source = *this;
    return Create([source, fallback](const Observer<T>& o) {
        return source.Subscribe(
            [o](const T& value) {
                o.OnNext(value);
                o.OnCompleted();
            },
            detail::ForwardError(o),
            [o, fallback] {
                o.OnNext(fallback);
                o.OnCompleted();
            });
    });
}

template <class T>
Observable<T> Observable<T>::Take(std::int64_t count) const {
    if (count <= 0) return Empty();
    const Observable source = *this;
    return Create([source, count](const Observer<T>& o) {
        return source.Subscribe(
            [o, remaining = count](const T& value) mutable {
                if (remaining <= 0) return;
                --remaining;
                o.OnNext(value);
                if (remaining == 0) o.OnCompleted();
            },
            detail::ForwardError(o), detail::ForwardCompleted(o));
    });
}

template <class T>
Observable<T> Observable<T>::Skip(std::int64_t count) const {
    if (count <= 0) return *this;
    const Observable source = *this;
    return Create([source, count](const Observer<T>& o) {
        return source.Subscribe(
            [o, remaining = count](const T& value) mutable {
                if (remaining > 0) {
                    --remaining;
                    return;
                }
                o.OnNext(value);
            },
            detail::ForwardError(o), detail::ForwardCompleted(o));
    });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    const Observable source = *this;
    return Create([source](const Observer<T>& o) {
        return source.Subscribe(
            [o, last = std::optional<T>()](const T& value) mutable {
                if (last && *last == value) return;
                last = value;
                o.OnNext(value);
            },
            detail::ForwardError(o), detail::ForwardCompleted(o));
    });
}

template <class T>
template <class U, class F>
auto Observable<T>::Zip(const Observable<U>& other, F combine) const
    -> Observable<std::decay_t<std::invoke_result_t<F&, const T&, const U&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&, const U&>>;
    const Observable left = *this;
    const Observable<U> right = other;
    return Observable<R>::Create([left, right, combine](const Observer<R>& o) {
        struct State {
            explicit State(F f) : combine(std::move(f)) {}
            F combine;
            std::deque<T> lefts;
            std::deque<U> rights;
            bool leftDone = false, rightDone = false;
        };
        auto state = std::make_shared<State>(combine);
        auto emit = [o, state](const T& a, const U& b) {
            std::optional<R> combined;
            try {
                combined.emplace(state->combine(a, b));
            } catch (...) {
                o.OnError(std::current_exception());
                return;
            }
            o.OnNext(*combined);
            if ((state->leftDone && state->lefts.empty()) || (state->rightDone && state->rights.empty()))
                o.OnCompleted();
        };
        CompositeDisposable group;
        group.Add(left.Subscribe(
            [state, emit](const T& a) {
                if (state->rights.empty()) {
                    state->lefts.push_back(a);
                    return;
                }
                U b = std::move(state->rights.front());
                state->rights.pop_front();
                emit(a, b);
            },
            detail::ForwardError(o),
            [o, state] {
                state->leftDone = true;
                if (state->lefts.empty()) o.OnCompleted();
            }));
        if (!o.IsStopped())
            group.Add(right.Subscribe(
                [state, emit](const U& b) {
                    if (state->lefts.empty()) {
                        state->rights.push_back(b);
                        return;
                    }
                    T a = std::move(state->lefts.front());
                    state->lefts.pop_front();
                    emit(a, b);
                },
                detail::ForwardError(o),
                [o, state] {
                    state->rightDone = true;
                    if (state->rights.empty()) o.OnCompleted();
                }));
        return group.AsDisposable();
    });
}

template <class T>
template <class U>
Observable<U> Observable<T>::ContinueWith(const Observable<U>& next) const {
    return ContinueWith([next] { return next; });
}

template <class T>
template <class F>
requires(std::is_invocable_v<F&, const T&> ||
         std::is_invocable_v<F&>) auto Observable<T>::ContinueWith(F factory) const {
    constexpr bool kNullary = std::is_invocable_v<F&>;
    using Made = std::conditional_t<kNullary, std::invoke_result<F&>, std::invoke_result<F&, const T&>>;
    using U = detail::ObservableValue<typename Made::type>;
    const Observable source = *this;
    return Observable<U>::Create([source, factory](const Observer<U>& o) {
        SerialDisposable rest;
        auto last = std::make_shared<std::optional<T>>();
        Disposable first = source.Subscribe(
            [last](const T& value) {
                if constexpr (!kNullary) {
                    *last = value;
                } else {
                    (void)last, (void)value;
                }
            },
            detail::ForwardError(o),
            [o, factory, last, rest]() mutable {
                Observable<U> next;
                try {
                    if constexpr (kNullary)
                        next = factory();
                    else if (*last)
                        next = factory(**last);
                    else if constexpr (std::is_same_v<T, Unit>)
                        next = factory(Unit{});
                    else
                        throw std::runtime_error("ContinueWith: the stream completed without a value");
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                rest.Set(next.Subscribe(o));
            });
        CompositeDisposable group;
        group.Add(first);
        group.Add(rest);
        return group.AsDisposable();
    });
}

template <class T>
template <class F>
requires std::is_invocable_v<F&, const T&>
auto Observable<T>::SelectMany(F factory) const {
    using U = detail::ObservableValue<std::invoke_result_t<F&, const T&>>;
    const Observable source = *this;
    return Observable<U>::Create([source, factory](const Observer<U>& o) {
        CompositeDisposable group;
        auto active = std::make_shared<std::size_t>(1);  // the outer stream counts as one
        auto innerDone = [o, active] {
            if (--*active == 0) o.OnCompleted();
        };
        group.Add(source.Subscribe(
            [o, factory, group, active, innerDone](const T& value) mutable {
                Observable<U> inner;
                try {
                    inner = factory(value);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                ++*active;
                group.Add(inner.Subscribe(detail::ForwardNext(o), detail::ForwardError(o), innerDone));
            },
            detail::ForwardError(o), innerDone));
        return group.AsDisposable();
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(const Observable<U>& other) const {
    const Observable source = *this;
    const Observable<U> stop = other;
    return Create([source, stop](const Observer<T>& o) {
        CompositeDisposable group;
        group.Add(stop.Subscribe([o](const U&) { o.OnCompleted(); }, detail::ForwardError(o), [] {}));
        if (!o.IsStopped()) group.Add(source.Subscribe(o));
        return group.AsDisposable();
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::Catch(F handler) const {
    const Observable source = *this;
    return Create([source, handler](const Observer<T>& o) {
        SerialDisposable rest;
        Disposable first = source.Subscribe(
            detail::ForwardNext(o),
            [o, handler, rest](std::exception_ptr error) mutable {
                Observable<T> fallback;
                try {
                    fallback = handler(error);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                rest.Set(fallback.Subscribe(o));
            },
            detail::ForwardCompleted(o));
        CompositeDisposable group;
        group.Add(first);
        group.Add(rest);
        return group.AsDisposable();
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::Do(F onNext) const {
    const Observable source = *this;
    return Create([source, onNext](const Observer<T>& o) {
        return source.Subscribe(
            [o, onNext](const T& value) mutable {
                try {
                    onNext(value);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                o.OnNext(value);
            },
            detail::ForwardError(o), detail::ForwardCompleted(o));
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::DoOnError(F onError) const {
    const Observable source = *this;
    return Create([source, onError](const Observer<T>& o) {
        return source.Subscribe(
            detail::ForwardNext(o),
            [o, onError](std::exception_ptr error) mutable {
                try {
                    onError(error);
                } catch (...) {
                    o.OnError(std::current_exception());
                    return;
                }
                o.OnError(std::move(error));
            },
            detail::ForwardCompleted(o));
    });
}

template <class T>
template <class F>
Observable<T> Observable<T>::DoOnCompleted(F onCompleted) const {
    const Observable source = *this;
    return Create([source, onCompleted](const Observer<T>& o) {
        return source.Subscribe(detail::ForwardNext(o), detail::ForwardError(o), [o, onCompleted]() mutable {
            try {
                onCompleted();
            } catch (...) {
                o.OnError(std::current_exception());
                return;
            }
            o.OnCompleted();
        });
    });
}

namespace detail {
// Runs an action once, logging an exception from it.
void RunFinally(std::function<void()>& action);
}  // namespace detail

template <class T>
template <class F>
Observable<T> Observable<T>::Finally(F action) const {
    const Observable source = *this;
    return Create([source, action](const Observer<T>& o) {
        auto once = std::make_shared<std::function<void()>>(action);
        Disposable inner = source.Subscribe(
            detail::ForwardNext(o),
            [o, once](std::exception_ptr error) {
                o.OnError(std::move(error));
                detail::RunFinally(*once);
            },
            [o, once] {
                o.OnCompleted();
                detail::RunFinally(*once);
            });
        return Disposable::Create([inner, once] {
            inner.Dispose();
            detail::RunFinally(*once);
        });
    });
}

template <class T>
Observable<T> Observable<T>::Share() const {
    // The source stays with the returned stream, not in the state: the state is reachable from
    // the source's observers, and would otherwise keep a subject source alive in a cycle.
    struct State {
        std::shared_ptr<detail::SubjectCore<T>> core = std::make_shared<detail::SubjectCore<T>>();
        Disposable connection;
        std::size_t count = 0;
        std::uint64_t generation = 0;  // of the connection in place; 0: none
        std::uint64_t connections = 0;
    };
    // Notices the source dropping the connection without ending it (its handlers go with the
    // guard): then nothing can reach the subscribers any more, so they are let go.
    struct SourceGoneGuard {
        SourceGoneGuard(std::weak_ptr<State> s, std::uint64_t g) : state(std::move(s)), generation(g) {}
        SourceGoneGuard(const SourceGoneGuard&) = delete;
        SourceGoneGuard& operator=(const SourceGoneGuard&) = delete;
        std::weak_ptr<State> state;
        std::uint64_t generation;
        ~SourceGoneGuard() {
            auto s = state.lock();
            if (!s || s->generation != generation) return;
            s->generation = 0;
            s->connection = Disposable();
            s->core->DropObservers();
        }
    };
    auto state = std::make_shared<State>();
    const Observable source = *this;
    return Create([state, source](const Observer<T>& o) {
        Disposable entry = state->core->Subscribe(o);
        if (entry.IsDisposed()) return Disposable();  // ended already: the terminal signal was replayed
        ++state->count;
        if (state->generation == 0) {
            const std::uint64_t generation = ++state->connections;
            state->generation = generation;
            auto core = state->core;
            auto guard = std::make_shared<SourceGoneGuard>(state, generation);
            Disposable connection = source.Subscribe(
                [core, guard](const T& v) { core->OnNext(v); },
                [core, guard](std::exception_ptr e) { core->OnError(std::move(e)); },
                [core, guard] { core->OnCompleted(); });
            if (state->generation == generation) state->connection = connection;
        }
        return Disposable::Create([state, entry] {
            entry.Dispose();
            if (state->count == 0 || --state->count != 0) return;
            Disposable connection = std::move(state->connection);
            state->connection = Disposable();
            state->generation = 0;
            connection.Dispose();
        });
    });
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds, TimeKind kind) const {
    const Observable source = *this;
    return Create([source, seconds, kind](const Observer<T>& o) {
        CompositeDisposable timers;
        Disposable inner = source.Subscribe(
            [o, timers, seconds, kind](const T& value) {
                try {
                    timers.Add(Scheduler::After(
                        seconds, [o, value] { o.OnNext(value); }, kind));
                } catch (...) {
                    o.OnError(std::current_exception());
                }
            },
            detail::ForwardError(o),
            [o, timers, seconds, kind] {
                try {
                    timers.Add(Scheduler::After(
                        seconds, [o] { o.OnCompleted(); }, kind));
                } catch (...) {
                    o.OnError(std::current_exception());
                }
            });
        CompositeDisposable group;
        group.Add(inner);
        group.Add(timers);
        return group.AsDisposable();
    });
}

template <class T>
Observable<T> Observable<T>::DelayFrame(int frames) const {
    if (frames <= 0) return *this;
    const Observable source = *this;
    return Create([source, frames](const Observer<T>& o) {
        struct Pending {
            std::uint64_t frame;
            std::optional<T> value;  // empty: the completion
        };
        auto queue = std::make_shared<std::deque<Pending>>();
        Disposable ticker = Scheduler::EveryFrame([o, queue] {
            const std::uint64_t now = Scheduler::FrameCount();
            while (!queue->empty() && queue->front().frame <= now && !o.IsStopped()) {
                Pending item = std::move(queue->front());
                queue->pop_front();
                if (item.value)
                    o.OnNext(*item.value);
                else
                    o.OnCompleted();
            }
        });
        const auto due = [frames] { return Scheduler::FrameCount() + static_cast<std::uint64_t>(frames); };
        Disposable inner = source.Subscribe(
            [queue, due](const T& value) {
                queue->push_back({due(), value});
            },
            detail::ForwardError(o),
            [queue, due] {
                queue->push_back({due(), std::nullopt});
            });
        CompositeDisposable group;
        group.Add(inner);
        group.Add(ticker);
        return group.AsDisposable();
    });
}

template <class T>
Observable<T> Observable<T>::ObserveOnMainLoop() const {
    const Observable source = *this;
    return Create([source](const Observer<T>& o) {
        return source.Subscribe([o](const T& value) { Scheduler::Post([o, value] { o.OnNext(value); }); },
                                [o](std::exception_ptr error) { Scheduler::Post([o, error] { o.OnError(error); }); },
                                [o] { Scheduler::Post([o] { o.OnCompleted(); }); });
    });
}

template <class T>
Observable<T> Observable<T>::TakeUntilDestroy(Component* owner) const {
    return TakeUntil(detail::DestroyedSignal(owner));
}

template <class T>
Observable<T> Observable<T>::TakeUntilDestroy(GameObject* owner) const {
    return TakeUntil(detail::DestroyedSignal(owner));
}

}  // namespace tx
