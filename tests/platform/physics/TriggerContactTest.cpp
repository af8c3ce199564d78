/*
 * Drives a small scene through engine steps and checks which trigger enter and exit callbacks
 * arrive, in what order and at which frame. Recorder components append to one shared event list,
 * which the tests drain with Take between actions so that an expectation covers only what happened
 * since the last drain. New contacts show up during a step, while switching a collider or its
 * object off ends a contact immediately. Table-driven tests replace the engine for each row so
 * that no contact carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerListener2D.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// Shared by all recorders, so the list also shows the order of calls between different objects. It
// outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_events;

// Records "<own object>+<other object>" on enter and "<own object>-<other object>" on exit.
class Recorder : public Component, public TriggerListener2D {
public:
    // Runs after the event has been recorded, so whatever the hook sets off appears later in the
    // list than the enter that caused it.
    std::function<void(Collider2D*)> onEnter;
    void OnTriggerEnter2D(Collider2D* other) override {
        g_events.push_back(GetGameObject()->Name() + "+" + other->GetGameObject()->Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        g_events.push_back(GetGameObject()->Name() + "-" + other->GetGameObject()->Name());
    }
};

// Not a listener: must not be called.
class Bystander : public Component {};

class TriggerContactTest : public ::testing::Test {
public:
    void SetUp() override { g_events.clear(); }
    // Returns the events so far and leaves the list empty, so calling it and dropping the result
    // discards the setup's events.
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }

    // A kinematic player (circle of radius 0.5) and a trigger box (1 x 1) at x = 3.
    void MakePair() {
        player = GameObject::Create("player");
        body = player->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        playerCollider = player->AddComponent<CircleCollider2D>();
        playerCollider->SetRadius(0.5f);
        player->AddComponent<Recorder>();
        threat = GameObject::Create("threat");
        threat->GetTransform()->SetPosition({3, 0, 0});
        threatCollider = threat->AddComponent<BoxCollider2D>();
        threatCollider->SetIsTrigger(true);
        threat->AddComponent<Recorder>();
        threat->AddComponent<Bystander>();
    }

    // The old engine is destroyed before the new one is built; assigning directly would have two
    // alive at once. The fixture's object pointers still refer to the old scene until MakePair
    // runs again.
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameObject *player = nullptr, *threat = nullptr;
    Rigidbody2D* body = nullptr;
    CircleCollider2D* playerCollider = nullptr;
    BoxCollider2D* threatCollider = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(TriggerContactTest, MovingThroughATriggerEntersOnceAndExitsOnce) {
    MakePair();
    // Frame i moves the circle's centre to x = 0.1 + 0.25 i: it reaches the box's edge
    // (x = 2.5) at frame 8 and has left it (x = 3.5) by frame 16.
    Events all;
    for (int i = 0; i <= 24; ++i) {
        // At frame 7 the circle's right side is at 2.35, at frame 8 at 2.6, past the box's 2.5.
        // Its left side is at 3.35 at frame 15 and 3.6 at frame 16, past 3.5. Both crossings clear
        // the edge by 0.1, so float rounding cannot shift the frame.
        body->MovePosition({0.1f + 0.25f * static_cast<float>(i), 0});
        engine->Step(1.0 / 60);
        for (auto& e : Take()) all.push_back(e + "@" + std::to_string(i));
    }
    EXPECT_EQ(all, (Events{"player+threat@8", "threat+player@8", "player-threat@16", "threat-player@16"}));
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().x, 6.1f);
}

TEST_F(TriggerContactTest, MovePositionTakesEffectAtTheStepAndKeepsZ) {
    MakePair();
    player->GetTransform()->SetPosition({0, 0, 5});
    body->MovePosition({3, 0});
    // The request is only stored until the step; the transform still shows the old place.
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().x, 0.0f);
    engine->Step(1.0 / 60);
    // The target has two coordinates, so z has to be carried over from the transform.
    EXPECT_EQ(player->GetTransform()->Position(), (Vector3{3, 0, 5}));
    EXPECT_EQ(Take(), (Events{"player+threat", "threat+player"}));
}

TEST_F(TriggerContactTest, BodyOnAParentMovesAndTurnsItsChildColliders) {
    auto* root = GameObject::Create("root");
    auto* rootBody = root->AddComponent<Rigidbody2D>();
    rootBody->SetBodyType(RigidbodyType2D::Kinematic);
    auto* arm = GameObject::Create("arm", root->GetTransform());
    // The arm has no body of its own; its collider belongs to the nearest body above it, here the
    // root's.
    arm->GetTransform()->SetLocalPosition({2, 0, 0});
    auto* armCollider = arm->AddComponent<CircleCollider2D>();
    armCollider->SetRadius(0.25f);
    arm->AddComponent<Recorder>();
    auto* target = GameObject::Create("target");
    target->GetTransform()->SetPosition({0, 2, 0});
    target->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    target->GetComponent<CircleCollider2D>()->SetRadius(0.25f);
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    rootBody->MoveRotation(90);  // the arm swings from (2, 0) to (0, 2)
    engine->Step(1.0 / 60);
    // Just one event, because the target carries no Recorder.
    EXPECT_EQ(Take(), (Events{"arm+target"}));
    EXPECT_NEAR(rootBody->Rotation(), 90, 1e-3);
    // The arm is now 2 above the root, so moving the root to (0, 5) takes it to (0, 7), well clear
    // of the target at (0, 2).
    rootBody->MovePosition({0, 5});
    engine->Step(1.0 / 60);
    EXPECT_EQ(Take(), (Events{"arm-target"}));
    EXPECT_EQ(armCollider->AttachedRigidbody(), rootBody);
}

TEST_F(TriggerContactTest, StoppedGameClockHoldsMovesAndContacts) {
    MakePair();
    engine->SetTimeScale(0);
    body->MovePosition({3, 0});
    // With a time scale of 0 these frames run without a physics step, so the requested move stays
    // pending.
    engine->StepFrames(3);
    EXPECT_FLOAT_EQ(player->GetTransform()->Position().x, 0.0f);
    EXPECT_TRUE(Take().empty());
    engine->SetTimeScale(1);
    // No second MovePosition is needed: the one requested during the stop is carried out now and
    // makes the contact.
    engine->Step(1.0 / 60);
    EXPECT_EQ(Take(), (Events{"player+threat", "threat+player"}));
}

TEST_F(TriggerContactTest, ContactNeedsATriggerAndAMovingBody) {
    struct Case {
        const char* name;
        bool playerTrigger, threatTrigger;
        bool hasBody;
        RigidbodyType2D type;
        bool contact;
    };
    // Both boxes sit at the origin and overlap in all rows, so the trigger flags and the body type
    // alone decide. Either side may be the trigger, and the body may be on the trigger's side.
    const Case cases[] = {
        {"kinematic vs trigger", false, true, true, RigidbodyType2D::Kinematic, true},
        {"dynamic vs trigger", false, true, true, RigidbodyType2D::Dynamic, true},
        {"trigger body vs solid", true, false, true, RigidbodyType2D::Kinematic, true},
        {"static body", false, true, true, RigidbodyType2D::Static, false},
        {"no body on either side", false, true, false, RigidbodyType2D::Kinematic, false},
        {"no trigger", false, false, true, RigidbodyType2D::Kinematic, false},
    };
    for (const Case& c : cases) {
        Restart();
        // Cleared after Restart so that nothing recorded while the old engine shuts down counts
        // for this row.
        g_events.clear();
        auto* a = GameObject::Create("a");
        if (c.hasBody) a->AddComponent<Rigidbody2D>()->SetBodyType(c.type);
        a->AddComponent<BoxCollider2D>()->SetIsTrigger(c.playerTrigger);
        a->AddComponent<Recorder>();
        auto* b = GameObject::Create("b");
        b->AddComponent<BoxCollider2D>()->SetIsTrigger(c.threatTrigger);
        engine->Step(1.0 / 60);
        EXPECT_EQ(!Take().empty(), c.contact) << c.name;
        // Checks the world's own bookkeeping too: a refused pair must not be tracked silently, and
        // an accepted pair counts once, not once per side.
        EXPECT_EQ(PhysicsWorld2D::Get().ContactCount(), c.contact ? 1u : 0u) << c.name;
    }
}

TEST_F(TriggerContactTest, ThreatMovedByItsTransformIsFoundToo) {
    MakePair();
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    // The box now covers x from 0 to 1 and overlaps the player, whose body has not moved. Contacts
    // therefore cannot be looked for only when a body moves.
    threat->GetTransform()->SetPosition({0.5f, 0, 0});
    engine->Step(1.0 / 60);
    EXPECT_EQ(Take(), (Events{"player+threat", "threat+player"}));
    engine->StepFrames(3);
    EXPECT_TRUE(Take().empty()) << "a lasting contact does not enter again";
}

TEST_F(TriggerContactTest, DestroyingATouchingColliderExitsOnBothSides) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because the table is built before MakePair runs, when
        // the pointers are still null, and they change with each Restart.
        std::function<Object*(TriggerContactTest&)> target;
    };
    const Case cases[] = {
        {"the threat", [](TriggerContactTest& t) -> Object* { return t.threat; }},
        {"the threat's collider only", [](TriggerContactTest& t) -> Object* { return t.threatCollider; }},
        {"the player", [](TriggerContactTest& t) -> Object* { return t.player; }},
    };
    for (const Case& c : cases) {
        Restart();
        g_events.clear();
        MakePair();
        body->MovePosition({3, 0});
        engine->Step(1.0 / 60);
        Take();
        Object::Destroy(c.target(*this));
        engine->Step(1.0 / 60);
        // The destroyed side also gets its exit, so it has to be told while its object and name
        // can still be read.
        EXPECT_EQ(Take(), (Events{"player-threat", "threat-player"})) << c.name;
        EXPECT_EQ(PhysicsWorld2D::Get().ContactCount(), 0u) << c.name;
        // Further steps must not repeat the exit or find the pair again.
        engine->StepFrames(2);
        EXPECT_TRUE(Take().empty()) << c.name;
    }
}

TEST_F(TriggerContactTest, SwitchingOffEndsTheContactAtOnceAndOnAgainReenters) {
    struct Case {
        const char* name;
        std::function<void(TriggerContactTest&, bool)> switchTo;
    };
    const Case cases[] = {
        {"object", [](TriggerContactTest& t, bool on) { t.threat->SetActive(on); }},
        {"parent",
         [](TriggerContactTest& t, bool on) { t.threat->GetTransform()->Parent()->GetGameObject()->SetActive(on); }},
        {"component", [](TriggerContactTest& t, bool on) { t.threatCollider->SetEnabled(on); }},
        {"own collider", [](TriggerContactTest& t, bool on) { t.playerCollider->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        Restart();
        g_events.clear();
        MakePair();
        // Gives the "parent" row something to switch; the other rows run under the same holder.
        threat->GetTransform()->SetParent(GameObject::Create("holder")->GetTransform());
        body->MovePosition({3, 0});
        engine->Step(1.0 / 60);
        Take();
        c.switchTo(*this, false);
        // Taken without a step in between, so the exits must have been sent from inside the
        // switching call itself.
        EXPECT_EQ(Take(), (Events{"player-threat", "threat-player"})) << c.name;
        engine->Step(1.0 / 60);
        EXPECT_TRUE(Take().empty()) << c.name;
        c.switchTo(*this, true);
        // Coming back is different from leaving: the enter is found by the next step, although
        // nothing has moved.
        engine->Step(1.0 / 60);
        EXPECT_EQ(Take(), (Events{"player+threat", "threat+player"})) << c.name;
    }
}

TEST_F(TriggerContactTest, ListenerMayDestroyObjectsInItsCallback) {
    MakePair();
    auto* second = GameObject::Create("second");
    second->GetTransform()->SetPosition({3, 0, 0});
    second->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    second->AddComponent<Recorder>();
    // The player destroys whatever it touches, and itself once it touched two.
    int touched = 0;
    // Destroys objects while the step is still handing out enters for other pairs, so that step
    // must cope with colliders that disappear under it. The second touch also removes the
    // listener's own object.
    player->GetComponent<Recorder>()->onEnter = [&](Collider2D* other) {
        Object::Destroy(other->GetGameObject());
        if (++touched == 2) Object::Destroy(player);
    };
    // These references turn false once their object is destroyed, which a raw pointer could not
    // show.
    Ref<GameObject> playerRef = player, threatRef = threat, secondRef = second;
    body->MovePosition({3, 0});
    engine->Step(1.0 / 60);
    // Checked after a single step: destruction asked for in a callback is finished by the end of
    // the step that made the call.
    EXPECT_FALSE(threatRef);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(playerRef);
    EXPECT_EQ(PhysicsWorld2D::Get().ContactCount(), 0u);
    EXPECT_EQ(PhysicsWorld2D::Get().ColliderCount(), 0u);
    // Nothing is asserted afterwards; the extra frames run over the emptied world to bring out any
    // leftover pointer to a destroyed collider.
    engine->StepFrames(2);
}

TEST_F(TriggerContactTest, ListenerSwitchingTheOtherOffSkipsItsPendingEnter) {
    MakePair();
    // The player's side is told first (its collider is the older); it switches the threat off,
    // so the threat hears of the contact's end only.
    player->GetComponent<Recorder>()->onEnter = [&](Collider2D*) { threat->SetActive(false); };
    body->MovePosition({3, 0});
    engine->Step(1.0 / 60);
    // The two exits are sent from inside the player's enter callback, before the threat's own
    // enter would have been due. A listener can therefore get an exit without a matching enter.
    EXPECT_EQ(Take(), (Events{"player+threat", "player-threat", "threat-player"}));
}

TEST_F(TriggerContactTest, StreamsEmitTheOtherColliderAndCompleteOnDestroy) {
    MakePair();
    std::vector<Collider2D*> entered, exited;
    bool completed = false;
    auto a = threatCollider->OnTriggerEnter2DAsObservable().Subscribe([&](Collider2D* c) { entered.push_back(c); },
                                                                      [&] { completed = true; });
    auto b = threatCollider->OnTriggerExit2DAsObservable().Subscribe([&](Collider2D* c) { exited.push_back(c); });
    body->MovePosition({3, 0});
    engine->Step(1.0 / 60);
    EXPECT_EQ(entered, (std::vector<Collider2D*>{playerCollider}));
    // Moving away first means the later destruction ends no contact, so completion has to come
    // from the destruction itself.
    body->MovePosition({0, 0});
    engine->Step(1.0 / 60);
    EXPECT_EQ(exited, (std::vector<Collider2D*>{playerCollider}));
    Object::Destroy(threat);
    engine->Step(1.0 / 60);
    EXPECT_TRUE(completed);
}

TEST_F(TriggerContactTest, CollidersOnOneBodyDoNotTouchEachOther) {
    auto* go = GameObject::Create("one");
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    // The child sits at its parent's place, so circle and trigger box overlap. Sharing one body is
    // the sole reason there is no contact.
    auto* child = GameObject::Create("child", go->GetTransform());
    child->AddComponent<CircleCollider2D>();
    child->AddComponent<Recorder>();
    engine->Step(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(child->GetComponent<Collider2D>()->AttachedRigidbody(), go->GetComponent<Rigidbody2D>());
}

}  // namespace
}  // namespace tx
