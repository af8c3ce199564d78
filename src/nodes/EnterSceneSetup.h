#pragma once
// Fires its node when a scene has been instantiated (SceneInstantiated), when sceneFrom is
// empty or names the scene manager's last scene and sceneTo is empty or names its current
// scene. Scenes are named by their records' names.
//
// Inside the publish it locks all player input (keyed by this component) and queues the
// node's run; the lock goes when the run that actually goes (the node's own or a replacement
// of it) ends, or at once when the queue discards the run. While several of its runs are going
// on (or waiting), the lock stays until the last of them has ended.
#include <memory>
#include <string>

#include "nodes/NodeSetup.h"
#include "platform/content/TypeInfo.h"

namespace tx {

struct EventMessage;

class EnterSceneSetup : public NodeSetup {
public:
    std::string sceneFrom;
    std::string sceneTo;

    static void Reflect(TypeInfo<EnterSceneSetup>& t);

    void Init(NodeData* nc) override;

private:
    bool Matches(const EventMessage& message) const;
    void Fire();

    std::shared_ptr<int> runs_ = std::make_shared<int>(0);  // runs holding the lock
};

}  // namespace tx
