#pragma once
// Fires its node when a scene change starts (StartEnterScene), when sceneFrom is empty or
// names the scene manager's current scene (the one being left) and sceneTo is empty or names
// the destination (the message's passingObject). Scenes are named by their records' names.
//
// Inside the publish it takes, as configured, a scene-instantiate lock (the destination is not
// put in place) and a scene-release lock (the scene being left stays), both keyed by this
// component, and queues the node's run; the locks go when the run that actually goes ends,
// or at once when the queue discards the run. While several of its runs are going on (or
// waiting), each lock stays until the last run that took it has ended.
#include <memory>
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

    struct Holds {
        int instantiate = 0;
        int release = 0;
    };
    std::shared_ptr<Holds> holds_ = std::make_shared<Holds>();  // runs holding each lock
};

}  // namespace tx
