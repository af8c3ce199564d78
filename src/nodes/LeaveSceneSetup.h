#pragma once
// Fires its node when a scene change starts (StartEnterScene), when sceneFrom is empty or
// names the scene manager's current scene (the one being left) and sceneTo is empty or names
// the destination (the message's passingObject). Scenes are named by their records' names.
//
// Inside the publish it takes, as configured, a scene-instantiate lock (the destination is not
// put in place) and a scene-release lock (the scene being left stays), both keyed by this
// component, and queues the node's run; the locks go when the run that actually goes ends,
// or at once when the queue discards the run.
#include <string>

#include "nodes/NodeSetup.h"
#include "platform/content/TypeInfo.h"

namespace tx {

struct EventMessage;

class LeaveSceneSetup : public NodeSetup {
public:
    std::string sceneFrom;
    std::string sceneTo;
    bool addInstantiateLock = false;
    bool addReleaseLock = false;

    static void Reflect(TypeInfo<LeaveSceneSetup>& t);

    void Init(NodeData* nc) override;

private:
    bool Matches(const EventMessage& message) const;
    void Fire();
};

}  // namespace tx
