#pragma once
// Raw input waiting for the next frame's input phase. Back-ends register a poller that pumps
// their window system into the queue at the start of that phase; tests and scripted runs
// feed events directly. Main loop only (other threads go through MainLoopDispatcher::PostTask).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/input/InputEvent.h"

namespace tx {

class Engine;

class InputQueue {
public:
    explicit InputQueue(Engine& engine);

    static InputQueue& Get();  // the current engine's queue

    // Queued for the next input phase (an event fed during that phase waits for the frame after).
    static void Feed(const InputEvent& event);
    void Push(const InputEvent& event) { pending_.push_back(event); }

    using PollerId = std::uint64_t;
    PollerId AddPoller(std::function<void()> poller);
    void RemovePoller(PollerId id);

    // Runs the pollers, then hands over everything queued so far.
    std::vector<InputEvent> TakeAll();
    std::size_t PendingCount() const { return pending_.size(); }

private:
    std::vector<InputEvent> pending_;
    std::vector<std::pair<PollerId, std::function<void()>>> pollers_;
    PollerId nextPollerId_ = 1;
};

}  // namespace tx
