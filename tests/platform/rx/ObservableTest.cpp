/*
 * Checks the signal grammar, operators, disposal and error handling of Observable. Many tests turn
 * a stream into lines of text: Events records each value, then C for completion or E: with the
 * message for an error, and the list is compared with the expected one. Streams that run to their
 * end inside Subscribe go through tables fed to RunCases; tests that depend on timing push signals
 * by hand through Subjects and use HasObservers to see whether anyone is still subscribed. Errors
 * nobody handles are looked for in the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/RxTestSupport.h"
#include "platform/rx/Subject.h"

namespace tx {
namespace {

using rxtest::Events;
using rxtest::Ints;
using rxtest::Lines;
using rxtest::LogCapture;
using rxtest::Of;

Observable<int> Failing(const char* what) { return Observable<int>::Throw(std::runtime_error(what)); }

// make is called inside the loop of RunCases, so a stream is built and subscribed under its own
// trace name. In expected, U is a Unit value, C the completion and E: an error.
struct Case {
    const char* name;
    std::function<Observable<std::string>()> make;
    Lines expected;
};

// Every case maps its result to text so that one table holds streams of different types.
template <class T>
Observable<std::string> AsText(const Observable<T>& stream) {
    // Select passes completion and errors on unchanged, so mapping the values does not alter how a
    // stream ends. Pairs read as (1,10) and lists as [2,3].
    return stream.Select([](const T& v) { return rxtest::Text(v); });
}

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder per case keeps one case's signals out of the next. The streams in the
        // tables end inside Watch or stay silent, so the list can be compared right after it.
        Events events;
        events.Watch(c.make());
        EXPECT_EQ(events.list, c.expected);
    }
}

TEST(Observable, Factories) {
    int deferred = 0;
    RunCases({
        {"Return", [] { return AsText(Observable<int>::Return(7)); }, {"7", "C"}},
        {"Empty", [] { return AsText(Observable<int>::Empty()); }, {"C"}},
        {"default-constructed", [] { return AsText(Observable<int>()); }, {"C"}},
        {"Never", [] { return AsText(Observable<int>::Never()); }, {}},
        {"Throw", [] { return AsText(Failing("boom")); }, {"E:boom"}},
        {"Defer builds at subscription",
         [&] {
             // Concat subscribes the same deferred stream twice, so the factory runs twice and
             // ++deferred gives 1, then 2. Had it run when the stream was built, both halves would
             // give the same number.
             auto stream = Observable<int>::Defer([&] { return Observable<int>::Return(++deferred); });
             return AsText(stream.Concat(stream));
         },
         {"1", "2", "C"}},
        {"Defer factory throwing fails the stream",
         [] {
             // The return type is spelled out because a body that just throws would be deduced as
             // void.
             return AsText(Observable<int>::Defer([]() -> Observable<int> { throw std::runtime_error("no stream"); }));
         },
         {"E:no stream"}},
        {"Create subscribe function throwing fails the stream",
         [] {
             return AsText(
                 Observable<int>::Create([](const Observer<int>&) { throw std::runtime_error("bad source"); }));
         },
         {"E:bad source"}},
    });
}

// The source breaks the rules on purpose: what it sends after its first OnCompleted, be it a
// value, an error or a second completion, has to be dropped by the observer.
TEST(Observable, GrammarNothingAfterTheTerminalSignal) {
    auto sloppy = Observable<int>::Create([](const Observer<int>& o) {
        o.OnNext(1);
        o.OnCompleted();
        o.OnNext(2);
        o.OnError(std::make_exception_ptr(std::runtime_error("late")));
        o.OnCompleted();
    });
    Events events;
    events.Watch(sloppy);
    EXPECT_EQ(events.list, (Lines{"1", "C"}));
}

TEST(Observable, NothingArrivesAfterDisposal) {
    Observer<int> kept;
    // The observer is copied out of the subscribe function so that the test can go on sending
    // after disposal. IsStopped lets such a source find out that nobody listens.
    auto stream = Observable<int>::Create([&](const Observer<int>& o) { kept = o; });
    Events events;
    Disposable d = events.Watch(stream);
    kept.OnNext(1);
    d.Dispose();
    EXPECT_TRUE(kept.IsStopped());
    kept.OnNext(2);
    kept.OnCompleted();
    EXPECT_EQ(events.list, (Lines{"1"}));
}

TEST(Observable, DisposeRunsTheSourcesCleanupOnceAlsoWhenTheSourceKeptNoObserver) {
    int cleanups = 0;
    // The observer is ignored, so the returned Disposable is the sole link back to the source. One
    // Dispose must run it and the Finally action, 1 + 1 = 2, and a second Dispose must add
    // nothing.
    auto stream = Observable<int>::Create(
        [&](const Observer<int>&) { return Disposable::Create([&] { ++cleanups; }); });
    Disposable d = stream.Finally([&] { ++cleanups; }).Subscribe([](int) {});
    EXPECT_EQ(cleanups, 0);
    d.Dispose();
    d.Dispose();
    EXPECT_EQ(cleanups, 2);
}

TEST(Observable, FilteringAndMapping) {
    RunCases({
        {"Where",
         [] {
             return AsText(Ints({1, 2, 3, 4, 5}).Where([](int v) { return v % 2 == 1; }));
         },
         {"1", "3", "5", "C"}},
        {"Select",
         [] {
             return AsText(Ints({1, 2}).Select([](int v) { return v * 10; }));
         },
         {"10", "20", "C"}},
        {"Select changes the type",
         [] {
             return Ints({1, 2}).Select([](int v) { return std::string(v, 'x'); });
         },
         {"x", "xx", "C"}},
        {"AsUnitObservable",
         [] {
             return AsText(Ints({1, 2}).AsUnitObservable());
         },
         {"U", "U", "C"}},
        {"First",
         [] {
             return AsText(Ints({4, 5}).First());
         },
         {"4", "C"}},
        {"First with predicate",
         [] {
             // 4 fails the predicate and 5 passes and ends the stream, so 6 is not delivered.
             return AsText(Ints({4, 5, 6}).First([](int v) { return v > 4; }));
         },
         {"5", "C"}},
        {"First of an empty stream fails",
         [] { return AsText(Ints({}).First()); },
         {"E:First: the stream completed without a value"}},
        {"FirstOrDefault",
         [] {
             return AsText(Ints({4, 5}).FirstOrDefault(9));
         },
         {"4", "C"}},
        {"FirstOrDefault of an empty stream", [] { return AsText(Ints({}).FirstOrDefault(9)); }, {"9", "C"}},
        {"Take",
         [] {
             return AsText(Ints({1, 2, 3}).Take(2));
         },
         {"1", "2", "C"}},
        {"Take more than there is", [] { return AsText(Ints({1}).Take(3)); }, {"1", "C"}},
        {"Take(0) does not subscribe", [] { return AsText(Failing("subscribed").Take(0)); }, {"C"}},
        {"Skip",
         [] {
             return AsText(Ints({1, 2, 3, 4}).Skip(2));
         },
         {"3", "4", "C"}},
        {"DistinctUntilChanged",
         [] {
             // Each value is compared with the one just before it, so the last 1 comes through
             // again after 2.
             return AsText(Ints({1, 1, 2, 2, 1}).DistinctUntilChanged());
         },
         {"1", "2", "1", "C"}},
    });
}

TEST(Observable, FunctionsThatThrowFailTheStream) {
    // Takes whatever arguments an operator passes, so one function can stand in for predicates,
    // mappers and combiners; the int return type lets it be used where a value is expected.
    auto boom = [](auto&&...) -> int { throw std::runtime_error("fn threw"); };
    RunCases({
        {"Where",
         [&] {
             return AsText(Ints({1, 2}).Where([&](int v) { return boom(v) > 0; }));
         },
         {"E:fn threw"}},
        {"Select",
         [&] {
             return AsText(Ints({1, 2}).Select(boom));
         },
         {"E:fn threw"}},
        {"Do",
         [&] {
             return AsText(Ints({1, 2}).Do([&](int v) { boom(v); }));
         },
         {"E:fn threw"}},
        {"DoOnCompleted", [&] { return AsText(Ints({1}).DoOnCompleted([&] { boom(); })); }, {"1", "E:fn threw"}},
        {"SelectMany",
         [&] { return AsText(Ints({1}).SelectMany([&](int v) { return Observable<int>::Return(boom(v)); })); },
         {"E:fn threw"}},
        {"ContinueWith",
         [&] { return AsText(Ints({1}).ContinueWith([&](int v) { return Observable<int>::Return(boom(v)); })); },
         {"E:fn threw"}},
        {"Catch handler",
         [&] {
             // The error thrown by the handler replaces the one it was given: "first" is gone from
             // the result.
             return AsText(Failing("first").Catch([&](std::exception_ptr) { return Observable<int>::Return(boom()); }));
         },
         {"E:fn threw"}},
        {"Zip combiner",
         [&] { return AsText(Ints({1}).Zip(Ints({2}), [&](int a, int b) { return boom(a, b); })); },
         {"E:fn threw"}},
    });
}

TEST(Observable, ErrorsPassThroughEveryOperator) {
    const auto fail = [] { return Failing("upstream"); };
    RunCases({
        {"Where", [&] { return AsText(fail().Where([](int) { return true; })); }, {"E:upstream"}},
        {"First", [&] { return AsText(fail().First()); }, {"E:upstream"}},
        {"Take", [&] { return AsText(fail().Take(1)); }, {"E:upstream"}},
        {"Merge", [&] { return AsText(Ints({1}).Merge(fail())); }, {"1", "E:upstream"}},
        {"Concat stops at the error",
         [&] {
             return AsText(Observable<int>::Concat({Ints({1}), fail(), Ints({2})}));
         },
         {"1", "E:upstream"}},
        {"ContinueWith", [&] { return AsText(fail().ContinueWith(Ints({2}))); }, {"E:upstream"}},
        {"SelectMany inner",
         [&] {
             return AsText(Ints({1, 2}).SelectMany([&](int) { return fail(); }));
         },
         {"E:upstream"}},
        {"TakeUntil other", [&] { return AsText(Observable<int>::Never().TakeUntil(fail())); }, {"E:upstream"}},
        {"Zip", [&] { return AsText(Ints({1}).Zip(fail())); }, {"E:upstream"}},
        {"DistinctUntilChanged", [&] { return AsText(fail().DistinctUntilChanged()); }, {"E:upstream"}},
        {"DoOnError sees it first",
         [&] {
             // The text is held by a shared_ptr because make has returned by the time the stream
             // is subscribed and the taps run. The inner tap stores the error and the outer one,
             // further down the chain, checks that it is already there.
             auto seen = std::make_shared<std::string>();
             return AsText(fail().DoOnError([seen](std::exception_ptr e) { *seen = rxtest::ErrorText(e); }))
                 .DoOnError([seen](std::exception_ptr) { EXPECT_EQ(*seen, "E:upstream"); });
         },
         {"E:upstream"}},
        {"Catch replaces it",
         [&] { return AsText(fail().Catch([](std::exception_ptr) {
                   return Ints({8, 9});
               })); },
         {"8", "9", "C"}},
    });
}

TEST(Observable, Combining) {
    RunCases({
        {"Merge of none completes", [] { return AsText(Observable<int>::Merge({})); }, {"C"}},
        {"Merge",
         [] {
             // These sources finish inside their own subscription, so the merged values come in
             // argument order; with live sources they would mix as they arrive.
             return AsText(Observable<int>::Merge({Ints({1, 2}), Ints({}), Ints({3})}));
         },
         {"1", "2", "3", "C"}},
        {"Concat",
         [] {
             return AsText(Ints({1}).Concat(Ints({2, 3})));
         },
         {"1", "2", "3", "C"}},
        {"Zip pairs in order",
         [] {
             // 1 pairs with 10 and 2 with 20; 3 finds no partner, and the finished right side lets
             // the stream complete.
             return AsText(Ints({1, 2, 3}).Zip(Ints({10, 20})));
         },
         {"(1,10)", "(2,20)", "C"}},
        {"Zip with a combiner",
         [] {
             return AsText(Ints({1, 2}).Zip(Ints({10, 20}), [](int a, int b) { return a + b; }));
         },
         {"11", "22", "C"}},
        {"ContinueWith a stream drops the first values",
         [] {
             return AsText(Ints({1, 2}).ContinueWith(Ints({7})));
         },
         {"7", "C"}},
        {"ContinueWith gets the last value",
         [] {
             // The factory is called once, with the last value: 2 + 10 = 12, while 1 is dropped.
             return AsText(Ints({1, 2}).ContinueWith([](int v) { return Ints({v + 10}); }));
         },
         {"12", "C"}},
        {"ContinueWith without a value fails",
         [] { return AsText(Ints({}).ContinueWith([](int v) { return Ints({v}); })); },
         {"E:ContinueWith: the stream completed without a value"}},
        {"ContinueWith on an empty Unit stream goes on",
         [] { return AsText(Observable<Unit>::Empty().ContinueWith([](Unit) { return Ints({5}); })); },
         {"5", "C"}},
        {"ContinueWith a nullary factory",
         [] { return AsText(Ints({}).ContinueWith([] { return Ints({6}); })); },
         {"6", "C"}},
        {"SelectMany merges the inner streams",
         [] {
             return AsText(Ints({1, 2}).SelectMany([](int v) { return Ints({v, v * 10}); }));
         },
         {"1", "10", "2", "20", "C"}},
        {"SelectMany a fixed stream",
         [] {
             return AsText(Ints({1, 2}).SelectMany(Ints({0})));
         },
         {"0", "0", "C"}},
        {"TakeUntil a value completes at once",
         [] {
             // The stop stream fires while it is being subscribed, and no value of the source may
             // slip out first, so it has to be subscribed before the source.
             return AsText(Ints({1, 2}).TakeUntil(Observable<Unit>::Return({})));
         },
         {"C"}},
        {"TakeUntil an empty stream changes nothing",
         [] {
             // Completion of the other stream without a value is no stop signal.
             return AsText(Ints({1, 2}).TakeUntil(Observable<Unit>::Empty()));
         },
         {"1", "2", "C"}},
    });
}

// Zip queues values that have no partner yet, and completes when one side has ended and its queue
// is empty, as no further pair can form. The other side, still live here, is then let go.
TEST(Observable, ZipCompletesWhenOneSideIsDoneAndHasNothingWaiting) {
    Subject<int> left, right;
    Events events;
    events.Watch(left.Zip(right.AsObservable()));
    left.OnNext(1);
    left.OnNext(2);
    left.OnCompleted();  // two left values still wait for partners
    EXPECT_EQ(events.list, Lines{});
    right.OnNext(10);  // pairs 1; 2 still waits
    EXPECT_EQ(events.list, (Lines{"(1,10)"}));
    right.OnNext(20);  // pairs 2; left is done and empty: completes
    EXPECT_EQ(events.list, (Lines{"(1,10)", "(2,20)", "C"}));
    EXPECT_FALSE(right.HasObservers());
}

TEST(Observable, MergeFailureEndsTheOtherSources) {
    Subject<int> a, b;
    Events events;
    events.Watch(a.Merge(b.AsObservable()));
    a.OnNext(1);
    b.OnError(std::make_exception_ptr(std::runtime_error("b failed")));
    // The error from b has already ended the subscription to a, so this 2 goes nowhere.
    a.OnNext(2);
    EXPECT_EQ(events.list, (Lines{"1", "E:b failed"}));
    EXPECT_FALSE(a.HasObservers());
}

TEST(Observable, TakeUntilStopsTheSourceWhenTheOtherFires) {
    Subject<int> values;
    Subject<Unit> stop;
    Events events;
    events.Watch(values.TakeUntil(stop.AsObservable()));
    values.OnNext(1);
    stop.OnNext();
    values.OnNext(2);
    EXPECT_EQ(events.list, (Lines{"1", "C"}));
    EXPECT_FALSE(values.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

TEST(Observable, ConcatOfManySynchronousStreamsDoesNotRecurse) {
    // Each stream completes inside its Subscribe. If Concat subscribed the next one from within
    // that completion, the calls would nest 200000 deep and could overflow the stack; sum and
    // completed show that it reached the end.
    std::vector<Observable<int>> many(200000, Observable<int>::Return(1));
    long sum = 0;
    bool completed = false;
    Observable<int>::Concat(many).Subscribe([&](int v) { sum += v; }, [&] { completed = true; });
    EXPECT_EQ(sum, 200000);
    EXPECT_TRUE(completed);
}

TEST(Observable, ConcatWaitsForEachStream) {
    Subject<int> first, second;
    Events events;
    events.Watch(first.Concat(second.AsObservable()));
    second.OnNext(0);  // not subscribed yet
    first.OnNext(1);
    first.OnCompleted();
    second.OnNext(2);
    second.OnCompleted();
    EXPECT_EQ(events.list, (Lines{"1", "2", "C"}));
}

TEST(Observable, WhenAll) {
    RunCases({
        {"no Unit streams yield one Unit", [] { return AsText(Observable<Unit>::WhenAll({})); }, {"U", "C"}},
        {"no value streams yield an empty list", [] { return AsText(Observable<int>::WhenAll({})); }, {"[]", "C"}},
        {"Unit streams yield one Unit",
         [] {
             return AsText(Observable<Unit>::WhenAll({Observable<Unit>::Return({}), Ints({1, 2}).AsUnitObservable()}));
         },
         {"U", "C"}},
        {"last values in argument order",
         [] {
             return AsText(Observable<int>::WhenAll({Ints({1, 2}), Ints({3})}));
         },
         {"[2,3]", "C"}},
        {"a stream without a value gives T{}",
         [] {
             // A missing last value is filled with int{}, which is 0, so the list keeps one entry
             // per stream.
             return AsText(Observable<int>::WhenAll({Ints({}), Ints({4})}));
         },
         {"[0,4]", "C"}},
        {"an error fails it",
         [] {
             return AsText(Observable<int>::WhenAll({Ints({1}), Failing("load failed")}));
         },
         {"E:load failed"}},
    });
}

// The streams end in the order c, b, a, and the value of c comes first, yet the list reads 1, 2,
// 3: each result belongs to its stream's place in the arguments. Nothing is sent until the last
// stream ends.
TEST(Observable, WhenAllKeepsArgumentOrderWhateverTheCompletionOrder) {
    Subject<int> a, b, c;
    Events events;
    events.Watch(Observable<int>::WhenAll({a, b, c}));
    c.OnNext(3);
    c.OnCompleted();
    a.OnNext(1);
    b.OnNext(2);
    b.OnCompleted();
    EXPECT_EQ(events.list, Lines{});
    a.OnCompleted();
    EXPECT_EQ(events.list, (Lines{"[1,2,3]", "C"}));
}

TEST(Observable, WhenAllErrorEndsTheOtherStreams) {
    Subject<Unit> a, b;
    Events events;
    events.Watch(Observable<Unit>::WhenAll({a, b}));
    b.OnError(std::make_exception_ptr(std::runtime_error("b failed")));
    EXPECT_EQ(events.list, (Lines{"E:b failed"}));
    EXPECT_FALSE(a.HasObservers());
}

TEST(Observable, FinallyRunsOnceAfterTheSubscriberSawTheEnd) {
    struct EndCase {
        const char* name;
        // Takes both the source and the subscription, since a stream can be ended from either
        // side.
        std::function<void(Subject<int>&, Disposable&)> end;
        Lines expected;
    };
    for (const EndCase& c : {
             EndCase{"completion", [](Subject<int>&s, Disposable&) { s.OnCompleted(); }, {"C", "finally"}},
             EndCase{"error",
                     [](Subject<int>&s, Disposable&) { s.OnError(std::make_exception_ptr(std::runtime_error("x"))); },
                     {"E:x", "finally"}},
             EndCase{"disposal", [](Subject<int>&, Disposable&d) { d.Dispose(); }, {"finally"}},
         }) {
        SCOPED_TRACE(c.name);
        Subject<int> source;
        Lines log;
        Disposable d = source.Finally([&] { log.push_back("finally"); })
                           .Subscribe([&](int) {}, [&](std::exception_ptr e) { log.push_back(rxtest::ErrorText(e)); },
                                      [&] { log.push_back("C"); });
        c.end(source, d);
        // These two calls try to end the stream again; "finally" must still be logged once. After
        // a disposal the completion must not be heard either.
        d.Dispose();
        source.OnCompleted();
        EXPECT_EQ(log, c.expected);
    }
}

TEST(Observable, DoTapsRunBeforeTheSubscriber) {
    Lines log;
    Ints({1})
        .Do([&](int v) { log.push_back("do" + std::to_string(v)); })
        .DoOnCompleted([&] { log.push_back("doC"); })
        .Subscribe([&](int v) { log.push_back("on" + std::to_string(v)); }, [&] { log.push_back("C"); });
    EXPECT_EQ(log, (Lines{"do1", "on1", "doC", "C"}));
}

TEST(Observable, ShareSubscribesTheSourceOnceWhileAnyoneListens) {
    int subscriptions = 0, disposals = 0;
    Subject<int> feed;
    // Forwards feed and counts connections. inner is captured by value, so the cleanup holds its
    // own handle to the feed subscription after this function has returned; the counters are
    // captured by reference and live in the test.
    auto source = Observable<int>::Create([&](const Observer<int>& o) {
        ++subscriptions;
        Disposable inner = feed.Subscribe(o);
        return Disposable::Create([&, inner] {
            ++disposals;
            inner.Dispose();
        });
    });
    auto shared = source.Share();
    Events a, b;
    Disposable da = a.Watch(shared);
    feed.OnNext(1);
    Disposable db = b.Watch(shared);
    feed.OnNext(2);
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(a.list, (Lines{"1", "2"}));
    EXPECT_EQ(b.list, (Lines{"2"}));  // comes late: no replay
    // The second subscriber still listens, so the source stays connected; the last one to leave
    // disconnects it.
    da.Dispose();
    EXPECT_EQ(disposals, 0);
    db.Dispose();
    EXPECT_EQ(disposals, 1);
    EXPECT_FALSE(feed.HasObservers());
    Events c;
    c.Watch(shared);  // a new first subscriber connects again
    feed.OnNext(3);
    EXPECT_EQ(subscriptions, 2);
    EXPECT_EQ(c.list, (Lines{"3"}));
}

// Values are not kept for a late subscriber, but the end is: late gets C and not 1.
TEST(Observable, ShareAfterTheSourceEndedReplaysTheEnd) {
    Subject<int> feed;
    auto shared = feed.Share();
    Events a, late;
    a.Watch(shared);
    feed.OnNext(1);
    feed.OnCompleted();
    late.Watch(shared);
    EXPECT_EQ(a.list, (Lines{"1", "C"}));
    EXPECT_EQ(late.list, (Lines{"C"}));
}

TEST(Observable, CatchSwitchesToTheFallbackAndDisposesIt) {
    Subject<int> fallback;
    Events events;
    // The handle is given out for the whole chain, so it has to cover the fallback as well once
    // Catch has switched to it.
    Disposable d = events.Watch(Failing("x").Catch([&](std::exception_ptr) { return fallback.AsObservable(); }));
    fallback.OnNext(4);
    d.Dispose();
    fallback.OnNext(5);
    EXPECT_EQ(events.list, (Lines{"4"}));
    EXPECT_FALSE(fallback.HasObservers());
}

TEST(Observable, HandlerThatThrowsOnCompletionIsLogged) {
    LogCapture errors;
    // The exception must not leave Subscribe; it goes to the log, as the stream has ended and
    // there is no later signal to carry it.
    Ints({1}).Subscribe([](int) {}, [] { throw std::runtime_error("done handler broke"); });
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains("OnCompleted"));
    EXPECT_TRUE(errors.Contains("done handler broke"));
}

TEST(Observable, UnhandledErrorThroughAChainIsLoggedOnce) {
    LogCapture errors;
    // No error handler is given, so the error ends in the log. Several subscriptions are chained
    // here and just one line may appear; it has to name this source file.
    Failing("deep").Select([](int v) { return v; }).Where([](int) { return true; }).Subscribe([](int) {});
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains("deep"));
    EXPECT_TRUE(errors.Contains("ObservableTest.cpp:"));
}

}  // namespace
}  // namespace tx

namespace tx {
namespace {

// A subscription nobody disposes must not outlive its source: once the source is gone, the
// chain lets go of the handlers (and of whatever they hold).
TEST(Observable, SubscriptionsLetGoOfTheirHandlersWhenTheSourceIsGone) {
    struct ChainCase {
        const char* name;
        std::function<Observable<int>(const Observable<int>&)> chain;
    };
    const std::vector<ChainCase> cases = {
        {"plain", [](const Observable<int>& s) { return s; }},
        {"Where/Select",
         [](const Observable<int>& s) { return s.Where([](int) { return true; }).Select([](int v) { return v; }); }},
        {"Merge", [](const Observable<int>& s) { return s.Merge(Observable<int>::Never()); }},
        {"SelectMany",
         [](const Observable<int>& s) { return s.SelectMany([](int v) { return Observable<int>::Return(v); }); }},
        {"Concat", [](const Observable<int>& s) { return s.Concat(Observable<int>::Return(1)); }},
        {"Share", [](const Observable<int>& s) { return s.Share(); }},
        {"Zip", [](const Observable<int>& s) { return s.Zip(Observable<int>::Never(), [](int a, int) { return a; }); }},
        {"TakeUntil", [](const Observable<int>& s) { return s.TakeUntil(Observable<Unit>::Never()); }},
        {"Finally", [](const Observable<int>& s) { return s.Finally([] {}); }},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler's copy of token stands for whatever a handler may hold; watch reports
        // whether it still exists without keeping it alive.
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> watch = token;
        {
            Subject<int> source;
            // The returned Disposable is dropped, and that does not end the subscription: the
            // check below finds the token still held after the test has let go of its own copy.
            c.chain(source).Subscribe([token](int) {});
            token.reset();
            EXPECT_FALSE(watch.expired());
        }
        // The source is destroyed at the brace above; an expired token proves that no link in the
        // chain, not even the Never side of Merge or Zip, keeps the handler alive.
        EXPECT_TRUE(watch.expired());
    }
}

TEST(Observable, ShareReconnectsWhenItsSourceLetGoOfIt) {
    int subscriptions = 0;
    // This source keeps neither the observer nor a cleanup, so nothing holds the connection open
    // once Subscribe returns. The second subscriber finds it gone and connects again, which makes
    // 2.
    auto forgetful = Observable<int>::Create([&](const Observer<int>&) { ++subscriptions; });
    auto shared = forgetful.Share();
    shared.Subscribe([](int) {});
    shared.Subscribe([](int) {});
    EXPECT_EQ(subscriptions, 2);
}

}  // namespace
}  // namespace tx
