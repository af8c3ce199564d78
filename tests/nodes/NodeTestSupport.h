#pragma once
// A stage for node tests: probe actions and checks that write to one journal, the input-lock
// hooks recorded, node events recorded, and templates built from JSON text.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "messages/EventMessage.h"
#include "nodes/INodeCompletionCheck.h"
#include "nodes/NodeCompleteAction.h"
#include "nodes/NodeController.h"
#include "nodes/NodeSetup.h"
#include "platform/content/ContentHolder.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "support/RoleFakes.h"

namespace tx::test {

inline std::vector<std::string>& NodeJournal() {
    static std::vector<std::string> lines;
    return lines;
}

// An action that writes "<object> act" when it starts and finishes when told (at once with
// finishAtOnce).
class ProbeAction : public NodeCompleteAction {
public:
    bool finishAtOnce = false;
    int runs = 0;
    void Finish() { FinishActing = true; }

protected:
    void OnComplete() override {
        ++runs;
        NodeJournal().push_back(GetGameObject()->Name() + " act");
        if (finishAtOnce) FinishActing = true;
    }
};

// A check with a set outcome that counts its evaluations.
class ProbeCheck : public Component, public INodeCompletionCheck {
public:
    bool result = true;
    int calls = 0;
    bool Check() override {
        ++calls;
        return result;
    }
};

// A setup that fails when it starts.
class FailingSetup : public NodeSetup {
public:
    void Init(NodeData*) override { throw std::runtime_error("no trigger to listen to"); }
};

// A setup that only notes that it was started.
class CountingSetup : public NodeSetup {
public:
    int inits = 0;
    void Init(NodeData*) override { ++inits; }
};

inline void RegisterNodeTestTypes() {
    RegisterGameTypes();
    ContentTypes::RegisterComponent<ProbeAction>(
        "NodeProbeAction", +[](TypeInfo<ProbeAction>& t) {
            t.Field("StartDelay", &NodeCompleteAction::StartDelay);
            t.Field("finishAtOnce", &ProbeAction::finishAtOnce);
        });
    ContentTypes::RegisterComponent<ProbeCheck>(
        "NodeProbeCheck", +[](TypeInfo<ProbeCheck>& t) { t.Field("result", &ProbeCheck::result); });
    ContentTypes::RegisterComponent<FailingSetup, NodeSetup>("NodeFailingSetup");
    ContentTypes::RegisterComponent<CountingSetup, NodeSetup>("NodeCountingSetup");
}

class NodeStage : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNodeTestTypes();
        NodeJournal().clear();
        MessageBroker::Default().Receive<EventMessage>().Subscribe([this](const EventMessage& m) {
            if (m.messageType != EventMessageType::NCEventType) return;
            events.push_back(m);
            const bool start = m.IsType(EventMessageType::NCEventType,
                                        EventTypeValue(NCEventType::NodeControllerStart));
            NodeJournal().push_back((start ? "start " : "finish ") + m.passingString);
        });
    }

    // A copy of the template in the live scene.
    GameObject* Build(const std::string& json) {
        std::vector<ContentProblem> problems;
        GameObject* original = TemplateLoader::Load(json, "Assets/Test/Nodes.template", &problems);
        for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
        if (!original) return nullptr;
        return Instantiate(*original);
    }
    static NodeController* Controller(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<NodeController>() : nullptr;
    }
    static NodeData& Node(const std::string& name) {
        NodeController* controller = Controller(name);
        if (!controller || !controller->Node()) throw std::runtime_error("no node on " + name);
        return *controller->Node();
    }
    template <class T>
    static T* Part(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static std::vector<std::string> Journal() { return std::exchange(NodeJournal(), {}); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0 / 60);
    }

    std::vector<EventMessage> events;
    Engine engine;
    // Seated after the engine is made; gone before its shutdown, whose releases then reach no one.
    FakeInputLocks inputLocks;
    std::set<std::int32_t>& locks = inputLocks.held;
};

}  // namespace tx::test
