#include "platform/rx/Tasks.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"
#include "platform/rx/Sink.h"

namespace tx {
namespace {

// The children of one WhenAll/WhenAny run: their subscriptions, ended together.
struct ChildRun {
    std::vector<Disposable> children;
    bool ended = false;

    // Disposing a subscription of a running child cancels it (its frames are destroyed now,
    // or at its next suspension when it is the one running); a finished child is left alone.
    void EndAll() {
        ended = true;
        std::vector<Disposable> all = std::move(children);
        children.clear();
        for (const Disposable& child : all) child.Dispose();
    }
};

std::vector<Observable<Unit>> Streams(std::vector<Task<void>>& tasks) {
    std::vector<Observable<Unit>> streams;
    streams.reserve(tasks.size());
    for (Task<void>& task : tasks) streams.push_back(std::move(task).ToObservable());
    return streams;
}

// One Unit when every stream has ended; then the first error, if one failed.
Observable<Unit> AllEnded(std::vector<Observable<Unit>> streams) {
    return Observable<Unit>::Create([streams](const Observer<Unit>& o) -> Disposable {
        struct State {
            ChildRun run;
            std::size_t remaining = 0;
            std::exception_ptr firstError;
        };
        auto state = std::make_shared<State>();
        state->remaining = streams.size() + 1;  // one for the subscription loop itself
        auto endOne = [state, o] {
            if (--state->remaining != 0) return;
            state->run.ended = true;
            state->run.children.clear();
            if (state->firstError) {
                o.OnError(state->firstError);
            } else {
                o.OnNext(Unit{});
                o.OnCompleted();
            }
        };
        for (const Observable<Unit>& stream : streams) {
            if (o.IsStopped()) break;  // the awaiting side went away while a child started
            Disposable child = stream.Subscribe(
                [](const Unit&) {},
                [state, endOne](std::exception_ptr error) {
                    if (!state->firstError)
                        state->firstError = std::move(error);
                    else
                        Log::Error("Tasks::WhenAll: another task failed too (only the first error is rethrown): " +
                                   detail::DescribeError(error));
                    endOne();
                },
                endOne);
            if (!state->run.ended) state->run.children.push_back(std::move(child));
        }
        Disposable whole = Disposable::Create([state] { state->run.EndAll(); });
        endOne();
        return whole;
    });
}

// The index of the first stream to end (or its error); the others are disposed first.
Observable<std::size_t> FirstEnded(std::vector<Observable<Unit>> streams) {
    return Observable<std::size_t>::Create([streams](const Observer<std::size_t>& o) -> Disposable {
        auto run = std::make_shared<ChildRun>();
        for (std::size_t i = 0; i < streams.size(); ++i) {
            if (run->ended || o.IsStopped()) break;  // one ended while starting: the rest never start
            auto end = [run, o, i](std::exception_ptr error) {
                if (run->ended) return;
                run->EndAll();
                if (error) {
                    o.OnError(std::move(error));
                } else {
                    o.OnNext(i);
                    o.OnCompleted();
                }
            };
            Disposable child = streams[i].Subscribe([](const Unit&) {}, end, [end] { end(nullptr); });
            if (!run->ended) run->children.push_back(std::move(child));
        }
        return Disposable::Create([run] { run->EndAll(); });
    });
}

}  // namespace

Task<void> Tasks::Done() { co_return; }

Task<void> Tasks::WhenAll(std::vector<Task<void>> tasks) {
    Observable<Unit> allEnded = AllEnded(Streams(tasks));
    co_await allEnded;
}

Task<std::size_t> Tasks::WhenAny(std::vector<Task<void>> tasks) {
    if (tasks.empty()) throw std::logic_error("Tasks::WhenAny needs at least one task");
    Observable<std::size_t> firstEnded = FirstEnded(Streams(tasks));
    const std::size_t index = co_await firstEnded;
    co_return index;
}

}  // namespace tx
