/*
 * Checks how targets find a source by name and copy its world position. A target waits in
 * pendingList until linkMap holds a source of its name, then follows that source until it is
 * destroyed, which sends the target back to waiting. Both lists are static and so outlive a single
 * linker, which is why the tests read them directly. Links and positions change while the engine
 * steps, so each test sets up its objects, steps, and only then looks.
 */
#include "widgets/TransformWorldPositionLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

constexpr double kFrame = 1.0 / 60;

class LinkerTest : public ::testing::Test {
protected:
    LinkerTest() {
        GameObject::Create("other root");  // deferred initialisation needs a scene with two roots
        TransformWorldPositionLinker::init();
        // Only the linker's own message is kept, so other log output cannot disturb the comparison
        // with the expected lines.
        logId = Log::AddListener([this](LogLevel, std::string_view text) {
            if (text.find("Position Linked") != std::string_view::npos) linkedLines.emplace_back(text);
        });
    }
    // The listener writes to linkedLines through this fixture. Removing it here, before the
    // members are destroyed, keeps messages logged while the engine shuts down from reaching a
    // dead vector.
    ~LinkerTest() override { Log::RemoveListener(logId); }

    static TransformWorldPositionLinker* Source(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        auto* linker = go->AddComponent<TransformWorldPositionLinker>();
        // Set before the next engine step, in which the source registers under its object's name.
        linker->isSource = true;
        return linker;
    }
    static TransformWorldPositionLinker* Target(const std::string& sourceName) {
        GameObject* parent = GameObject::Create("Holder");
        // The offset tells world from local position: a source at x = 5 copied into the local
        // position would put the target at x = 105.
        parent->GetTransform()->SetPosition({100, 0, 0});  // the target's parent is elsewhere
        GameObject* go = GameObject::Create("Follower", parent->GetTransform());
        return TransformWorldPositionLinker::AddLinkTarget(go->GetTransform(), sourceName);
    }
    static bool Pending(const TransformWorldPositionLinker* t) {
        for (const auto& r : TransformWorldPositionLinker::pendingList)
            if (r.Get() == t) return true;
        return false;
    }

    // Members are built before the constructor body runs, so the engine exists when the first
    // object is created there.
    Engine engine;
    std::uint64_t logId = 0;
    std::vector<std::string> linkedLines;
};

TEST_F(LinkerTest, TargetWaitsForItsSourceThenFollowsIt) {
    EXPECT_TRUE(TransformWorldPositionLinker::linkMap.empty());  // nothing left from earlier engines
    TransformWorldPositionLinker* target = Target("Anchor");
    // Several frames without a source show that waiting does not run out.
    engine.StepFrames(3);
    EXPECT_FALSE(target->linked);
    EXPECT_TRUE(Pending(target));

    TransformWorldPositionLinker* source = Source("Anchor", {5, 6, 0});
    engine.Step(kFrame);  // the source registers and the same frame's pass links
    EXPECT_TRUE(target->linked);
    EXPECT_FALSE(Pending(target));
    EXPECT_EQ(target->GetTransform()->Position(), (Vector3{5, 6, 0}));
    EXPECT_EQ(linkedLines, std::vector<std::string>{"Anchor Position Linked"});

    source->GetTransform()->SetPosition({-3, 2, 0});
    engine.Step(kFrame);
    EXPECT_EQ(target->GetTransform()->Position(), (Vector3{-3, 2, 0}));
}

TEST_F(LinkerTest, FirstSourceOfTheNameWinsAndADestroyedSourceSendsItsTargetsBack) {
    TransformWorldPositionLinker* first = Source("Anchor", {1, 0, 0});
    Source("Anchor", {2, 0, 0});
    TransformWorldPositionLinker* target = Target("Anchor");
    engine.Step(kFrame);
    ASSERT_TRUE(target->linked);
    EXPECT_EQ(target->GetTransform()->Position(), (Vector3{1, 0, 0}));
    // Both sources stay registered under the one name; entry 0 is the earlier one and holds the
    // target.
    ASSERT_EQ(TransformWorldPositionLinker::linkMap.size(), 2u);
    EXPECT_EQ(TransformWorldPositionLinker::linkMap[0].targets.size(), 1u);

    Object::Destroy(first->GetGameObject());
    // This step only takes the dead source out of the map and returns its target to the pending
    // list. Linking to the other source takes one more step.
    engine.Step(kFrame);
    EXPECT_FALSE(target->linked);
    EXPECT_TRUE(Pending(target));
    EXPECT_EQ(TransformWorldPositionLinker::linkMap.size(), 1u);
    // The next pass finds the remaining source of that name.
    engine.Step(kFrame);
    EXPECT_TRUE(target->linked);
    EXPECT_EQ(target->GetTransform()->Position(), (Vector3{2, 0, 0}));
}

TEST_F(LinkerTest, PlainTransformsAsSourcesAndTargetsThatGo) {
    GameObject* marker = GameObject::Create("Marker");
    marker->GetTransform()->SetPosition({7, 7, 0});
    // The test gives this object no linker of its own; its transform is registered directly, under
    // the name "Marker".
    TransformWorldPositionLinker::AddLinkSource(marker->GetTransform());
    TransformWorldPositionLinker* a = Target("Marker");
    TransformWorldPositionLinker* b = Target("Marker");
    TransformWorldPositionLinker* stray = Target("Nobody");
    engine.Step(kFrame);
    ASSERT_TRUE(a->linked && b->linked);
    EXPECT_EQ(b->GetTransform()->Position(), (Vector3{7, 7, 0}));

    // A linked target leaves its source's set; an unlinked one leaves the pending list.
    Object::Destroy(a->GetGameObject());
    Object::Destroy(stray->GetGameObject());
    engine.Step(kFrame);
    // Losing one of its two targets does not remove the source: its entry stays with b alone.
    ASSERT_EQ(TransformWorldPositionLinker::linkMap.size(), 1u);
    EXPECT_EQ(TransformWorldPositionLinker::linkMap[0].targets.size(), 1u);
    EXPECT_TRUE(TransformWorldPositionLinker::pendingList.empty());

    // The transform goes: its target waits again, and the map forgets it.
    Object::Destroy(marker);
    engine.Step(kFrame);
    EXPECT_FALSE(b->linked);
    EXPECT_TRUE(Pending(b));
    EXPECT_TRUE(TransformWorldPositionLinker::linkMap.empty());
    // With no source left, the target must stay where it was last put and not jump back to its
    // parent or the origin.
    const Vector3 kept = b->GetTransform()->Position();
    engine.StepFrames(2);
    EXPECT_EQ(b->GetTransform()->Position(), kept);
}

}  // namespace
}  // namespace tx
