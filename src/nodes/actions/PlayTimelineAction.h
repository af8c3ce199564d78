#pragma once
// Plays a timeline when its node completes and finishes when the player reports that the play
// stopped (its end reached, or stopped early). A looping timeline never stops, so the action
// never finishes. No player, or a player destroyed before it stopped: logged, finished, so
// that the node's run does not wait for a notice that can no longer come.
//
// Content: "target" (a TimelinePlayer), "StartDelay".
#include <cstdint>

#include "nodes/NodeCompleteAction.h"
#include "platform/animation/TimelinePlayer.h"

namespace tx {

class PlayTimelineAction : public NodeCompleteAction {
public:
    Ref<TimelinePlayer> target;

    static void Reflect(TypeInfo<PlayTimelineAction>& t);

protected:
    void OnComplete() override;

private:
    std::uint64_t serial_ = 0;  // the current run; an older run's notice is ignored
};

}  // namespace tx
