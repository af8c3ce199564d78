/*
 * Checks the handles that end subscriptions: a single action, a group of members and a slot that
 * holds one at a time. The actions count their runs or append to a log, so the tests see when a
 * cleanup runs, how often and in what order. Groups and slots share one rule: once disposed, they
 * dispose what is added later at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/RxTestSupport.h"
#include "platform/rx/SerialDisposable.h"

namespace tx {
namespace {

using rxtest::LogCapture;

// Copies share one state, so after copy.Dispose() the call on d finds nothing left to run. A
// default handle counts as disposed from the start.
TEST(Disposable, ActionRunsOnceAndCopiesShareIt) {
    int runs = 0;
    Disposable d = Disposable::Create([&] { ++runs; });
    Disposable copy = d;
    EXPECT_FALSE(d.IsDisposed());
    copy.Dispose();
    d.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_TRUE(Disposable().IsDisposed());
    Disposable().Dispose();  // the empty handle
}

TEST(Disposable, ThrowingActionIsLogged) {
    LogCapture errors;
    // The exception must stay inside Dispose; if it escaped, the test would end before the log is
    // read.
    Disposable::Create([] { throw std::runtime_error("cleanup broke"); }).Dispose();
    EXPECT_TRUE(errors.Contains("cleanup broke"));
}

TEST(CompositeDisposable, DisposesMembersInOrderAndLaterAdditionsAtOnce) {
    std::vector<int> order;
    CompositeDisposable group;
    for (int i = 0; i < 3; ++i) group.Add(Disposable::Create([&order, i] { order.push_back(i); }));
    group.Dispose();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    group.Add(Disposable::Create([&] { order.push_back(9); }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
    EXPECT_TRUE(group.IsDisposed());
    group.Dispose();
    EXPECT_EQ(order.size(), 4u);
}

TEST(CompositeDisposable, ClearEndsMembersButStaysOpen) {
    int runs = 0;
    CompositeDisposable group;
    group.Add(Disposable::Create([&] { ++runs; }));
    group.Clear();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(group.IsDisposed());
    Disposable later = Disposable::Create([&] { ++runs; });
    group.Add(later);
    EXPECT_FALSE(later.IsDisposed());
    EXPECT_EQ(group.Count(), 1u);
}

// The group is changed from inside its own Dispose, so ending the members has to tolerate an Add
// while it is under way.
TEST(CompositeDisposable, MemberAddingToTheGroupWhileItIsDisposedIsDisposedToo) {
    CompositeDisposable group;
    Disposable added = Disposable::Create([] {});
    group.Add(Disposable::Create([&] { group.Add(added); }));
    group.Dispose();
    EXPECT_TRUE(added.IsDisposed());
}

TEST(CompositeDisposable, EndedMembersDoNotAccumulate) {
    CompositeDisposable group;
    for (int i = 0; i < 1000; ++i) group.Add(Observable<int>::Return(i).Subscribe([](int) {}));
    // AddTo returns the handle, which makes up to 2000 open entries. The limit of 2100 would be
    // passed if the 1000 completed subscriptions above were kept as well.
    for (int i = 0; i < 1000; ++i) group.Add(Disposable::Create([] {}).AddTo(group));  // held twice, still open
    EXPECT_LT(group.Count(), 2100u);
    CompositeDisposable ended;
    for (int i = 0; i < 1000; ++i) {
        Disposable d = Disposable::Create([] {});
        // These members end only after they were added, so testing each newcomer at Add would not
        // keep the count down.
        ended.Add(d);
        d.Dispose();
    }
    EXPECT_LE(ended.Count(), 16u);
}

TEST(CompositeDisposable, GroupsNest) {
    int runs = 0;
    CompositeDisposable outer, inner;
    inner.Add(Disposable::Create([&] { ++runs; }));
    // The group is held by its shared state, not as a separate copy, so ending outer shows through
    // inner.
    outer.Add(inner);
    outer.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(inner.IsDisposed());
}

TEST(SerialDisposable, ReplacingDisposesThePreviousAndDisposalDisposesLaterOnes) {
    std::vector<std::string> log;
    SerialDisposable slot;
    slot.Set(Disposable::Create([&] { log.push_back("a"); }));
    slot.Set(Disposable::Create([&] { log.push_back("b"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    slot.Set(Disposable());  // an empty subscription ends the previous one
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    slot.Dispose();
    slot.Set(Disposable::Create([&] { log.push_back("c"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(slot.IsDisposed());
}

}  // namespace
}  // namespace tx
