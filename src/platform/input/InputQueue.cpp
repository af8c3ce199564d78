#include "platform/input/InputQueue.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"

namespace tx {

InputQueue::InputQueue(Engine& engine) {
    // The event system drains this queue every frame; make sure it exists.
    engine.Service<EventSystem>();
}

InputQueue& InputQueue::Get() { return Engine::Current().Service<InputQueue>(); }

void InputQueue::Feed(const InputEvent& event) { Get().Push(event); }

InputQueue::PollerId InputQueue::AddPoller(std::function<void()> poller) {
    const PollerId id = nextPollerId_++;
    pollers_.emplace_back(id, std::move(poller));
    return id;
}

void InputQueue::RemovePoller(PollerId id) {
    std::erase_if(pollers_, [id](const auto& p) { return p.first == id; });
}

std::vector<InputEvent> InputQueue::TakeAll() {
    // A poller may remove itself or add another one: run a copy.
    auto pollers = pollers_;
    for (auto& [id, poller] : pollers) {
        const bool stillThere = std::any_of(pollers_.begin(), pollers_.end(),
                                            [id = id](const auto& p) { return p.first == id; });
        if (stillThere) poller();
    }
    std::vector<InputEvent> out;
    out.swap(pending_);
    return out;
}

}  // namespace tx
