// Publishing one message to 1,000 receivers.
#include <benchmark/benchmark.h>

#include <vector>

#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"

namespace {

using namespace tx;

// Measures the broker's fan-out, with a cheap type test and a counter as the work in each
// receiver.
void BM_PublishToThousandReceivers(benchmark::State& state) {
    Engine engine;
    auto& broker = MessageBroker::Default();
    std::vector<Disposable> subscriptions;
    std::int64_t hits = 0;
    for (int i = 0; i < 1000; ++i)
        subscriptions.push_back(broker.Receive<EventMessage>().Subscribe([&hits](const EventMessage& m) {
            if (m.IsType(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel)) ++hits;
        }));
    // Carries the same type pair the receivers test for, so they take the counting path.
    EventMessage message;
    message.messageType = EventMessageType::PanelMessageType;
    message.eventType = PanelMessageType::NoticePanel;
    message.passingString = "体力不足";
    for (auto _ : state) broker.Publish(message);
    benchmark::DoNotOptimize(hits);
    // The handlers hold a reference to the local hits, so they must be detached before it goes out
    // of scope.
    for (auto& s : subscriptions) s.Dispose();
}

BENCHMARK(BM_PublishToThousandReceivers)->Unit(benchmark::kMicrosecond);

}  // namespace
