#include <gtest/gtest.h>

#include "boot/GameTypes.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// A timeline written in a template: its track's reference to a child is resolved on load and
// points at the copy's child once the template is placed.
TEST(TimelineContent, TrackReferencesResolveInTemplatesAndTheirCopies) {
    Engine engine;
    RegisterGameTypes();
    const char* json = R"({
      "name": "Intro",
      "components": [{"$type": "TimelinePlayer", "timeline": {"duration": 1.0,
          "activationTracks": [{"target": "Banner", "spans": [{"start": 0.2, "duration": 0.3}]}]}}],
      "children": [{"name": "Banner", "active": false}]
    })";
    std::vector<ContentProblem> problems;
    GameObject* original = TemplateLoader::Load(json, "Assets/UI/Intro.template", &problems);
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    ASSERT_NE(original, nullptr);
    GameObject* copy = Instantiate(*original, nullptr);
    auto* player = copy->GetComponent<TimelinePlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->timeline.activationTracks.size(), 1u);
    GameObject* banner = copy->GetTransform()->Find("Banner")->GetGameObject();
    EXPECT_EQ(player->timeline.activationTracks[0].target.Get(), banner);  // the copy's child, not the template's
    player->Play();
    engine.StepFrames(3, 0.1);  // 0.3 s: inside the span
    EXPECT_TRUE(banner->ActiveSelf());
    engine.StepFrames(3, 0.1);  // 0.6 s: past it
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(original->GetTransform()->Find("Banner")->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tx
