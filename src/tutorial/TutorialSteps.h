#pragma once
// The book-keeping of the first-play guidance: which steps wait, which one is on screen, when it
// accepts taps, when it is finished and what is stored as done. It draws nothing; the overlay
// that owns it asks it each frame what to show.
//
// A step is done for good once stored under SaveKey(ID) ("Tutorial." + ID, so that no step can
// overwrite a level's progress or a statistic). Steps of a chain (isInSerial) are stored
// together when the first later step that is not in a chain finishes; the list is emptied then.
// A step is queued once: asking for it again while it waits or is on screen does nothing.
// Its finish trigger belongs to it alone: once it is finished (by its trigger or Finish), no
// later message or tap finishes anything on its behalf.
// A step whose target (posGoName) is not active waits without blocking input; after
// kTargetTimeout seconds of waiting the name is logged, once per showing.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tutorial/TutorialData.h"

namespace tx {

class TutorialSteps {
public:
    static constexpr const char* kKeyPrefix = "Tutorial.";
    static constexpr float kTargetTimeout = 3.0f;

    struct Store {
        std::function<bool(const std::string& key)> isDone;
        std::function<void(const std::string& key)> markDone;
    };
    static std::string SaveKey(const std::string& id) { return kKeyPrefix + id; }
    // The save store's system table (booleans, written at once).
    static Store SaveHandlerStore();

    // With `skip` nothing is ever queued or shown.
    TutorialSteps(std::vector<TutorialData> steps, Store store, bool skip);

    bool IsDone(const std::string& id) const;
    void Show(const std::string& id);
    void Finish(const std::string& id);
    // Show triggers of every waiting-to-be-asked step, and the current step's finish trigger.
    void OnMessage(const EventMessage& message);
    // A tap on the blocker; finishes a tap-anywhere step once it accepts input. True when the
    // tap finished the step (it is then not passed on).
    bool OnTap();

    // One frame of `dt` seconds. `targetActive(name)` says whether an active scene object of
    // that name exists.
    void Update(float dt, const std::function<bool(const std::string&)>& targetActive);

    const TutorialData* Current() const { return current_; }
    bool Waiting() const { return current_ && delayLeft_ > 0; }
    // The current step is set up: its target found, its delay over.
    bool Accepting() const { return current_ && accepting_; }
    // Input is blocked: a step is on screen and its target was found (or it has none).
    bool BlocksInput() const { return current_ && targetFound_; }
    std::size_t Queued() const { return queue_.size(); }
    const std::vector<std::string>& PendingChain() const { return passed_; }
    const std::vector<TutorialData>& Steps() const { return steps_; }

private:
    const TutorialData* Find(const std::string& id) const;
    bool QueuedOrCurrent(const TutorialData& step) const;
    void Enqueue(const TutorialData& step);
    void FinishCurrent();

    std::vector<TutorialData> steps_;
    Store store_;
    bool skip_ = false;
    std::deque<const TutorialData*> queue_;
    const TutorialData* current_ = nullptr;
    std::vector<std::string> passed_;
    float delayLeft_ = 0;
    float searching_ = 0;
    bool loggedMissing_ = false;
    bool targetFound_ = false;
    bool accepting_ = false;
};

}  // namespace tx
