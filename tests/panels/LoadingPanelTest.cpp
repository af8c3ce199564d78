// The loading screen driven by scene messages: shown only by a sender that asks for it, the
// instantiate lock held until the scene has loaded, hidden when the scene is placed.
#include <gtest/gtest.h>

#include "messages/EventMessage.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "scenes/SceneInfoManager.h"
#include "panels/LoadingPanelScript.h"

namespace tx {
namespace {

void Send(BaseEventType event, bool flag = false) {
    EventMessage m;
    m.messageType = EventMessageType::BaseEventType;
    m.eventType = event;
    m.passingBool = flag;
    MessageBroker::Default().Publish(m);
}

TEST(LoadingPanel, ShowsForAnAskingSenderAndHoldsThePlacingUntilTheSceneHasLoaded) {
    Engine engine;
    GameObject::Create("Other root");
    GameObject* object = GameObject::Create("LoadingPanel");
    object->AddComponent<LoadingPanelScript>();
    object->SetActive(false);
    engine.Step(1.0 / 60);

    Send(BaseEventType::StartEnterScene);  // the scene manager's own: passingBool unset
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());

    Send(BaseEventType::StartEnterScene, true);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(SceneInfoManager::SceneInstantiateLock());
    Send(BaseEventType::SceneInstantiated);  // hides; the lock is the loading's business
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(SceneInfoManager::SceneInstantiateLock());
    Send(BaseEventType::SceneLoaded);
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());

    // Another holder of the lock keeps it.
    SceneInfoManager::AddInstantiateLock(7);
    Send(BaseEventType::StartEnterScene, true);
    Send(BaseEventType::SceneLoaded);
    EXPECT_TRUE(SceneInfoManager::SceneInstantiateLock());
    SceneInfoManager::RemoveInstantiateLock(7);
    EXPECT_FALSE(SceneInfoManager::SceneInstantiateLock());
}

}  // namespace
}  // namespace tx
