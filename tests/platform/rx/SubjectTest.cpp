/*
 * Checks the delivery rules of Subject, BehaviorSubject and ReactiveProperty: who gets a value, in
 * which order, and what changes when a handler subscribes, disposes, publishes, completes or
 * throws in the middle of a delivery. Handlers write into lists local to the test, either directly
 * or through Events, and the test then compares the whole sequence, so a missing, extra or
 * reordered call shows up. No engine is needed, because the expectations are read straight after
 * the calls and everything has to happen inside them. A LogCapture has to exist before the call
 * whose log lines it should collect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/RxTestSupport.h"

namespace tx {
namespace {

using rxtest::Events;
using rxtest::Lines;
using rxtest::LogCapture;

TEST(Subject, DeliversToSubscribersInSubscriptionOrder) {
    Subject<int> subject;
    Lines log;
    // The Disposable that Subscribe returns is dropped here, and the handlers still get both
    // values: letting go of the handle does not end the subscription.
    for (const char* name : {"a", "b", "c"})
        subject.Subscribe([&log, name](int v) { log.push_back(name + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Lines{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

// The first handler subscribes "late" while 1 is being delivered. That delivery goes only to the
// observers present when it began, so "late" starts with 2, after the older ones. The added flag
// keeps the handler from subscribing another one on 2.
TEST(Subject, SubscriberAddedDuringDeliveryMissesThatValueOnly) {
    Subject<int> subject;
    Lines log;
    bool added = false;
    subject.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        if (added) return;
        added = true;
        subject.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    subject.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Lines{"first1", "second1", "first2", "second2", "late2"}));
}

// The first handler holds third by reference, since it is assigned only after that handler is
// subscribed. On 1 it disposes third before its turn comes, so "third1" is never written. On 2 it
// disposes the same handle again, which must change nothing.
TEST(Subject, ObserverDisposedDuringDeliveryAndNotReachedIsSkipped) {
    Subject<int> subject;
    Lines log;
    Disposable third;
    subject.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        third.Dispose();
    });
    subject.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    third = subject.Subscribe([&](int v) { log.push_back("third" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Lines{"first1", "second1", "first2", "second2"}));
    EXPECT_EQ(subject.ObserverCount(), 2u);
}

// Handlers 0, 2, 4 and 6 each dispose their right neighbour on value 1, so the observers shrink
// while they are being walked. Entries are i * 10 + v: handler 2 writes 21, then 22. A walk that
// shifted its position on removal would skip or repeat a survivor.
TEST(Subject, EveryOtherObserverDisposedDuringOneDeliveryKeepsTheRestInOrder) {
    Subject<int> subject;
    std::vector<int> seen;
    std::vector<Disposable> subs(8);
    for (int i = 0; i < 8; ++i)
        subs[i] = subject.Subscribe([&, i](int v) {
            seen.push_back(i * 10 + v);
            if (v == 1 && i % 2 == 0 && i + 1 < 8) subs[i + 1].Dispose();
        });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 21, 41, 61, 2, 22, 42, 62}));
    EXPECT_EQ(subject.ObserverCount(), 4u);
}

// Publishing from a handler nests instead of queueing. The first handler gets 1 and publishes 2,
// which reaches both handlers before 1 moves on, so the second one sees 2 before 1.
TEST(Subject, ReentrantOnNextIsDeliveredCompletelyBeforeTheOuterValueGoesOn) {
    Subject<int> subject;
    Lines log;
    subject.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (v == 1) subject.OnNext(2);
    });
    subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(log, (Lines{"a1", "a2", "b2", "b1"}));
}

// The first handler completes the subject while handling 1. Both observers get the completion at
// once, the second never gets 1, and the later OnNext(2) reaches nobody.
TEST(Subject, CompletingFromInsideADeliveryStopsTheRestOfIt) {
    Subject<int> subject;
    Lines log;
    subject.Subscribe(
        [&](int v) {
            log.push_back("a" + std::to_string(v));
            subject.OnCompleted();
        },
        [&] { log.push_back("aC"); });
    subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); }, [&] { log.push_back("bC"); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Lines{"a1", "aC", "bC"}));
}

// An exception from a handler must not reach the caller of OnNext or the other observers. The bad
// handler throws on 2, is removed and so misses 3, while the good one gets all three values. One
// log line is expected, not one per later value.
TEST(Subject, ThrowingHandlerIsLoggedAndDisposedWhileOthersGoOn) {
    LogCapture errors;
    Subject<int> subject;
    std::vector<int> bad, good;
    subject.Subscribe([&](int v) {
        bad.push_back(v);
        if (v == 2) throw std::runtime_error("handler broke");
    });
    subject.Subscribe([&](int v) { good.push_back(v); });
    for (int v : {1, 2, 3}) subject.OnNext(v);
    EXPECT_EQ(bad, (std::vector<int>{1, 2}));
    EXPECT_EQ(good, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(subject.ObserverCount(), 1u);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains("handler broke"));
    EXPECT_TRUE(errors.Contains("SubjectTest.cpp:"));  // names the subscribing place
}

// The subscription has only a value handler, so the error has nowhere to go. It must end up as one
// log line with its text rather than vanish or be thrown out of OnError.
TEST(Subject, ErrorWithoutAnErrorHandlerIsLogged) {
    LogCapture errors;
    Subject<int> subject;
    subject.Subscribe([](int) {});
    subject.OnError(std::make_exception_ptr(std::runtime_error("stream broke")));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.Contains("unhandled"));
    EXPECT_TRUE(errors.Contains("stream broke"));
}

// The first terminal signal wins: the OnNext and OnCompleted after it add nothing, even when that
// signal was an error. A late subscriber gets no old values, only the terminal signal, hence the
// expected list without its first entry.
TEST(Subject, LateSubscribersGetTheTerminalSignalAndNothingFollowsIt) {
    struct Case {
        const char* name;
        bool fail;
        Lines expected;
    };
    for (const Case& c : {Case{"completed", false, {"1", "C"}}, Case{"failed", true, {"1", "E:gone"}}}) {
        SCOPED_TRACE(c.name);
        Subject<int> subject;
        Events early, late;
        early.Watch(subject.AsObservable());
        subject.OnNext(1);
        if (c.fail)
            subject.OnError(std::make_exception_ptr(std::runtime_error("gone")));
        else
            subject.OnCompleted();
        subject.OnNext(2);
        subject.OnCompleted();
        late.Watch(subject.AsObservable());
        EXPECT_EQ(early.list, c.expected);
        EXPECT_EQ(late.list, Lines(c.expected.begin() + 1, c.expected.end()));
        EXPECT_FALSE(subject.HasObservers());
    }
}

// The first handler destroys the Subject object whose OnNext is still running. The second handler
// must still be called, so a delivery may not depend on the Subject object staying alive.
TEST(Subject, HandlerDroppingTheLastHandleToItsSubjectIsSafe) {
    auto holder = std::make_unique<Subject<int>>();
    int seen = 0;
    holder->Subscribe([&](int) {
        ++seen;
        holder.reset();
    });
    holder->Subscribe([&](int) { ++seen; });
    holder->OnNext(1);  // runs inside the subject that the first handler lets go of
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(holder, nullptr);
}

// The whole Where and Select chain counts as one observer of the subject. Disposing its end has to
// reach back to the source, and disposing twice is the same as once.
TEST(Subject, DisposingTheChainRemovesTheObserverFromTheSubject) {
    Subject<int> subject;
    Disposable d = subject.Where([](int v) { return v > 0; }).Select([](int v) { return v * 2; }).Subscribe([](int) {});
    EXPECT_EQ(subject.ObserverCount(), 1u);
    d.Dispose();
    d.Dispose();
    EXPECT_EQ(subject.ObserverCount(), 0u);
    EXPECT_TRUE(d.IsDisposed());
}

// A subscriber first gets the current value: 5 for the first, 6 for the second. After completion
// the replay stops too, and a late subscriber gets only the completion.
TEST(BehaviorSubject, ReplaysTheCurrentValueThenFollows) {
    BehaviorSubject<int> subject(5);
    Events first;
    first.Watch(subject.AsObservable());
    subject.OnNext(6);
    subject.OnNext(6);  // equal values pass
    Events second;
    second.Watch(subject.AsObservable());
    EXPECT_EQ(first.list, (Lines{"5", "6", "6"}));
    EXPECT_EQ(second.list, (Lines{"6"}));
    EXPECT_EQ(subject.Value(), 6);
    subject.OnCompleted();
    Events late;
    late.Watch(subject.AsObservable());
    EXPECT_EQ(late.list, (Lines{"C"}));
}

// The handler publishes 2 while Subscribe is still replaying 1 to it. It must get 2 exactly once:
// neither lost because the subscription is not finished, nor repeated by the replay.
TEST(BehaviorSubject, HandlerPublishingDuringTheReplaySeesTheNewValue) {
    BehaviorSubject<int> subject(1);
    std::vector<int> seen;
    subject.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 1) subject.OnNext(2);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(subject.Value(), 2);
}

// The expected "a" is the replay on subscribing. Setting "a" again is silent, the first "b"
// notifies, the second is silent, and the forced one gives the last "b".
TEST(ReactiveProperty, NotifiesOnlyChangesUnlessForced) {
    ReactiveProperty<std::string> name("a");
    Events events;
    events.Watch(name.AsObservable());
    name.SetValue("a");
    name.SetValue("b");
    name.SetValue("b");
    name.SetValueAndForceNotify("b");
    EXPECT_EQ(events.list, (Lines{"a", "b", "b"}));
    EXPECT_EQ(name.Value(), "b");
}

// Dispose ends the stream but not the storage: a later SetValue still changes what Value()
// returns.
TEST(ReactiveProperty, DisposeCompletesSubscribersAndLaterSetsNotifyNobody) {
    ReactiveProperty<int> score(1);
    Events events;
    events.Watch(score.AsObservable());
    score.Dispose();
    score.SetValue(3);
    EXPECT_EQ(events.list, (Lines{"1", "C"}));
    EXPECT_EQ(score.Value(), 3);
    EXPECT_TRUE(score.IsDisposed());
}

// Copying gives a second handle to the same state, not a snapshot, so a value set through b
// reaches the subscriber of a.
TEST(ReactiveProperty, CopiesShareOneValue) {
    ReactiveProperty<int> a(1);
    ReactiveProperty<int> b = a;
    std::vector<int> seen;
    a.Subscribe([&](int v) { seen.push_back(v); });
    b.SetValue(2);
    EXPECT_EQ(a.Value(), 2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tx
