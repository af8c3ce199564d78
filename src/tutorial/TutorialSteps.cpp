/*
 * Moves each step from a request to a stored "done" flag. Show and matching messages put steps in
 * queue_; Update takes one at a time, waits out its delay and looks for its target; a message, a
 * tap or Finish then ends it through FinishCurrent, which stores it and queues its follower.
 * queue_ and current_ point into steps_, so that vector must not change after construction.
 */
#include "tutorial/TutorialSteps.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "save/SaveHandler.h"

namespace tx {
namespace {

// True for an empty string too. The unsigned char matters: std::isspace is undefined for negative
// values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

TutorialSteps::Store TutorialSteps::SaveHandlerStore() {
    return Store{[](const std::string& key) { return SaveHandler::GetSystemData<bool>(key, false); },
                 [](const std::string& key) { SaveHandler::SetSystemData<bool>(key, true, true); }};
}

TutorialSteps::TutorialSteps(std::vector<TutorialData> steps, Store store, bool skip)
    : steps_(std::move(steps)), store_(std::move(store)), skip_(skip) {}

// Reads only the store, so a chain step that has finished but still waits in passed_ counts as not
// done.
bool TutorialSteps::IsDone(const std::string& id) const { return store_.isDone && store_.isDone(SaveKey(id)); }

const TutorialData* TutorialSteps::Find(const std::string& id) const {
    for (const TutorialData& step : steps_)
        if (step.ID == id) return &step;
    return nullptr;
}

bool TutorialSteps::QueuedOrCurrent(const TutorialData& step) const {
    return current_ == &step || std::find(queue_.begin(), queue_.end(), &step) != queue_.end();
}

void TutorialSteps::Enqueue(const TutorialData& step) {
    if (skip_ || IsDone(step.ID) || QueuedOrCurrent(step)) return;
    queue_.push_back(&step);
}

void TutorialSteps::Show(const std::string& id) {
    if (skip_) return;
    const TutorialData* step = Find(id);
    if (!step) {
        Log::Warning("Tutorial: Show(\"" + id + "\"): no step has that ID");
        return;
    }
    Enqueue(*step);
}

void TutorialSteps::Finish(const std::string& id) {
    if (skip_ || !current_ || current_->ID != id) return;
    FinishCurrent();
}

void TutorialSteps::OnMessage(const EventMessage& message) {
    if (skip_) return;
    // Finishing comes before the show triggers, so one message can end a step and also queue a
    // dontAddWhenOtherShowing step, which by then finds no current one. The trigger works during
    // the delay too.
    if (current_ && !current_->finishByClickingAnywhere && current_->finishTriggerMessage.IsSet() &&
        current_->finishTriggerMessage.CheckMatch(message))
        FinishCurrent();
    for (const TutorialData& step : steps_) {
        // Following steps enter only through FinishCurrent, even if they have a show trigger.
        if (step.followAfterTutorial || !step.showTriggerMessage.IsSet()) continue;
        if (!step.showTriggerMessage.CheckMatch(message)) continue;
        if (step.dontAddWhenOtherShowing && current_) continue;
        Enqueue(step);
    }
}

bool TutorialSteps::OnTap() {
    if (!current_ || !accepting_ || !current_->finishByClickingAnywhere) return false;
    FinishCurrent();
    return true;
}

void TutorialSteps::Update(float dt, const std::function<bool(const std::string&)>& targetActive) {
    if (skip_) return;
    if (!current_) {
        if (queue_.empty()) return;
        current_ = queue_.front();
        queue_.pop_front();
        // Checked again because the ID may have been stored while the step waited.
        if (IsDone(current_->ID)) {
            current_ = nullptr;
            return;
        }
        delayLeft_ = std::max(0.0f, current_->showingDelay);
        searching_ = 0;
        loggedMissing_ = false;
        targetFound_ = false;
        accepting_ = false;
        return;
    }
    if (delayLeft_ > 0) {
        // A delay of 0.5 with frames of 0.2 leaves 0.3, 0.1, then -0.1, so the search starts in
        // the third frame.
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        delayLeft_ = 0;
    }
    const bool found = Blank(current_->posGoName) || (targetActive && targetActive(current_->posGoName));
    if (!found) {
        // The target may come later (a panel still opening); until then nothing is blocked.
        targetFound_ = false;
        accepting_ = false;
        // Adds up over the whole showing; finding the target doesn't reset it.
        searching_ += dt;
        if (!loggedMissing_ && searching_ >= kTargetTimeout) {
            loggedMissing_ = true;
            Log::Warning("Tutorial: step \"" + current_->ID + "\" waits for an active object named \"" +
                         current_->posGoName + "\"; none is in the scene");
        }
        return;
    }
    targetFound_ = true;
    accepting_ = true;
}

void TutorialSteps::FinishCurrent() {
    const TutorialData* step = current_;
    current_ = nullptr;
    accepting_ = false;
    targetFound_ = false;
    delayLeft_ = 0;
    // If A and B are in a chain and C is not, all three are stored when C finishes. Quitting after
    // B stores none of them, so the chain starts over.
    passed_.push_back(step->ID);
    if (!step->isInSerial) {
        std::string stored;
        if (store_.markDone)
            for (const std::string& id : passed_) {
                store_.markDone(SaveKey(id));
                stored += (stored.empty() ? "" : ", ") + id;
            }
        Log::Info("tutorial: step \"" + step->ID + "\" finished; stored as done: " + stored);
        passed_.clear();
    } else {
        Log::Info("tutorial: step \"" + step->ID + "\" finished; stored with the end of its chain");
    }
    for (const TutorialData& next : steps_) {
        // Only the first follower in list order that is not done is queued. This runs after the
        // storing, so steps just stored are passed over.
        if (next.followAfterTutorial && next.followedTutorialId == step->ID && !IsDone(next.ID)) {
            Enqueue(next);
            break;
        }
    }
}

}  // namespace tx
