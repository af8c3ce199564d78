// Node actions written in a template: every action and field by its content name.
#include <gtest/gtest.h>

#include <vector>

#include "boot/GameTypes.h"
#include "nodes/actions/ActivationAction.h"
#include "nodes/actions/BackSceneAction.h"
#include "nodes/actions/ChangeLocalPositionAction.h"
#include "nodes/actions/ChangeScaleAction.h"
#include "nodes/actions/CustomAction.h"
#include "nodes/actions/EnterSceneAction.h"
#include "nodes/actions/MoveOutScreenAction.h"
#include "nodes/actions/OpenUrlAction.h"
#include "nodes/actions/PlayEffectSoundAction.h"
#include "nodes/actions/PlayTimelineAction.h"
#include "nodes/actions/PlayTweenAnimationAction.h"
#include "nodes/actions/SendPanelMessageAction.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"

namespace tx {
namespace {

// Loads one template with twelve node actions on its root and reads the components back, so that a
// changed type name, field name or enum word shows up as a failure. The game types are registered
// first, then the template is loaded, the loader's problems are turned into failures, and only
// then are fields compared. Objects and transforms are referred to by a plain name, other
// components by a path together with a component name. The closing count of twelve matches the
// entries on the root, so adding an action to the template has to raise it.
constexpr const char* kTemplate = R"({
  "name": "Node",
  "components": [
    {"$type": "ActivationAction", "StartDelay": 0.5, "ActivateGos": ["A"], "DeactivateGos": ["B", "A"]},
    {"$type": "BackSceneAction"},
    {"$type": "ChangeLocalPositionAction", "target": "A", "targetPosition": [1, 2, 3], "useAnimation": true,
     "duration": 0.4, "setFrom": true, "setRelative": true, "ease": "InOutBack"},
    {"$type": "ChangeScaleAction", "target": "B", "targetScale": [2, 2, 1], "ease": "OutBounce"},
    {"$type": "CustomAction", "objectParams": ["A", "B"], "boolParams": [true, false], "intParams": [4, 5],
     "action": {"handlers": ["Tutorial.Hand"]}},
    {"$type": "EnterSceneAction", "target": "LevelScene"},
    {"$type": "MoveOutScreenAction", "target": "A", "dir": "Right", "duration": 0.3, "setFrom": true, "ease": "Linear"},
    {"$type": "OpenUrlAction", "URL": "https://example.com"},
    {"$type": "PlayEffectSoundAction", "id": {"id": 10013}, "loop": true},
    {"$type": "PlayTimelineAction", "target": {"path": "T", "component": "TimelinePlayer"}},
    {"$type": "PlayTweenAnimationAction", "target": {"path": "A", "component": "TweenAnimation"}, "playType": "Restart"},
    {"$type": "SendPanelMessageAction", "panelType": "SettingPanel", "close": true, "passingString": "s",
     "passingInt": 2, "passingGo": "B"}
  ],
  "children": [
    {"name": "A", "components": [{"$type": "TweenAnimation", "autoPlay": false}]},
    {"name": "B"},
    {"name": "T", "components": [{"$type": "TimelinePlayer"}]}
  ]
})";

TEST(NodeActionContent, EveryActionReadsItsFieldsByName) {
    // The types must be known before the load, because the template picks its components by
    // "$type" name. The empty result asked for below rules out a faulty declaration as the cause
    // of a later mismatch.
    RegisterGameTypes();
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
    Engine engine;
    std::vector<ContentProblem> problems;
    // The root's components name A, B and T before the children carrying those names appear in the
    // text, so this load also covers references that point forward.
    GameObject* root = TemplateLoader::Load(kTemplate, "Assets/Test/Node.template", &problems);
    ASSERT_NE(root, nullptr);
    // A problem does not stop the test: all of them are listed with their text, next to the field
    // checks that fail because of them.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    // The children are kept as pointers so that references can be compared by identity: a field
    // must hold the object of this tree, not merely one with the same name.
    const GameObject* a = root->GetTransform()->Find("A")->GetGameObject();
    const GameObject* b = root->GetTransform()->Find("B")->GetGameObject();

    auto* activation = root->GetComponent<ActivationAction>();
    ASSERT_NE(activation, nullptr);
    EXPECT_FLOAT_EQ(activation->StartDelay, 0.5f);
    // A stands in both lists, so the size shows that "B", "A" arrived whole. It is an ASSERT
    // because an element is read by index below.
    ASSERT_EQ(activation->DeactivateGos.size(), 2u);
    EXPECT_EQ(activation->ActivateGos[0].Get(), a);
    EXPECT_EQ(activation->DeactivateGos[0].Get(), b);
    EXPECT_NE(root->GetComponent<BackSceneAction>(), nullptr);

    auto* position = root->GetComponent<ChangeLocalPositionAction>();
    ASSERT_NE(position, nullptr);
    // The template gives only the name "A", but the field holds a transform, so the load has to go
    // from the object to its transform.
    EXPECT_EQ(position->target.Get(), a->GetTransform());
    // The third number of [1, 2, 3] is the one a vector read too short would lose.
    EXPECT_FLOAT_EQ(position->targetPosition.z, 3);
    EXPECT_TRUE(position->useAnimation && position->setFrom && position->setRelative);
    EXPECT_FLOAT_EQ(position->duration, 0.4f);
    EXPECT_EQ(position->ease, Ease::InOutBack);
    auto* scale = root->GetComponent<ChangeScaleAction>();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->ease, Ease::OutBounce);
    // This entry leaves useAnimation out, so the field has to keep its default.
    EXPECT_FALSE(scale->useAnimation);
    EXPECT_FLOAT_EQ(scale->targetScale.x, 2);

    auto* custom = root->GetComponent<CustomAction>();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->objectParams.size(), 2u);
    EXPECT_EQ(custom->boolParams, (std::vector<bool>{true, false}));
    EXPECT_EQ(custom->intParams, (std::vector<std::int32_t>{4, 5}));
    // Loading only stores the handler's name. Nothing is registered under it in this test, and
    // nothing has to be, since the action is not run.
    EXPECT_EQ(custom->action.handlers, (std::vector<std::string>{"Tutorial.Hand"}));

    // Here "target" is a scene name and not an object reference, so the text must arrive
    // unchanged.
    EXPECT_EQ(root->GetComponent<EnterSceneAction>()->target, "LevelScene");
    auto* move = root->GetComponent<MoveOutScreenAction>();
    EXPECT_EQ(move->dir, MyHelper::Direction::Right);
    EXPECT_TRUE(move->setFrom);
    EXPECT_EQ(move->ease, Ease::Linear);
    EXPECT_EQ(root->GetComponent<OpenUrlAction>()->URL, "https://example.com");
    auto* sound = root->GetComponent<PlayEffectSoundAction>();
    // The id is an object with a field of its own, so the number sits one level deeper in the
    // template as well.
    EXPECT_EQ(sound->id.id, 10013);
    EXPECT_TRUE(sound->loop);
    // The reference is written as a path and a component: the child T must be found and its
    // TimelinePlayer taken. The tween reference below takes the same way through A.
    EXPECT_NE(root->GetComponent<PlayTimelineAction>()->target.Get(), nullptr);
    auto* tween = root->GetComponent<PlayTweenAnimationAction>();
    EXPECT_EQ(tween->playType, PlayTweenAnimationAction::Type::Restart);
    EXPECT_NE(tween->target.Get(), nullptr);
    auto* panel = root->GetComponent<SendPanelMessageAction>();
    EXPECT_EQ(panel->panelType, PanelMessageType::SettingPanel);
    EXPECT_TRUE(panel->close);
    EXPECT_EQ(panel->passingString, "s");
    EXPECT_EQ(panel->passingInt, 2);
    EXPECT_EQ(panel->passingGo.Get(), b);

    // Every action is a NodeCompleteAction to whoever collects them.
    EXPECT_EQ(root->GetComponents<NodeCompleteAction>().size(), 12u);
}

}  // namespace
}  // namespace tx
