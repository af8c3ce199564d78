// What the shipped Park does with its map board, played on the packed content as a player meets
// it: the board opens the map close-up, a guide speaks in the speech box while the HUD is
// hidden (a tap on 跳过 shows the line whole), the lighthouse on the map shows the wrong-tap
// cross and a line, the study's house sends the trail from the red dot to it and opens the entry
// pop-up (a tap on its background closes it, its button enters the study), and the close button
// closes the close-up and its mask and puts the picture back at its start view.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelFeatureScript.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/view/DialogueRootScript.h"
#include "level/view/LevelEnterSelectionPanelScript.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "level/view/WrongEffectSubCell.h"
#include "nodes/CommandHandler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneReferenceController.h"
#include "support/PlayedGameRun.h"

namespace tx {
namespace {

class LevelBindingsEndToEndTest : public test::PlayedGameTest {
protected:
    static constexpr std::int32_t kSpeechQueue = 7;
    static test::ShippedGameOptions Options() {
        test::ShippedGameOptions options;
        options.drawFrames = true;
        return options;
    }
    static bool InPlay() { return LevelManager::CurrentLevelState() == LevelState::QuestionPending; }
    static bool Active(const char* path, Transform* under) {
        Transform* t = under ? under->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    static Transform* Hud() {
        return LevelTopUIScript::Instance() ? LevelTopUIScript::Instance()->GetTransform() : nullptr;
    }
    static bool HudShown() { return Active("TitleAnchor/TitleRoot", Hud()) && Active("TipButton", Hud()); }
    static bool MapOpen() {
        const LevelFeatureScript* map = LevelManager::FeatureRoot(1);
        return map && map->GetGameObject()->ActiveInHierarchy();
    }
    static bool MaskShown() {
        const LevelRootScript* root = LevelRootScript::Instance();
        return root && root->FeatureMask && root->FeatureMask->GetGameObject()->ActiveInHierarchy();
    }
    static std::string DialogueText() {
        const DialogueRootScript* box = DialogueRootScript::Instance();
        const Text* text = box ? box->dialogueContent.Get() : nullptr;
        return text ? text->GetText() : "<no speech box>";
    }
    static Vector3 PicturePosition() { return LevelRootScript::Instance()->main->GetTransform()->Position(); }
    // Wrong-tap crosses shown by the scene root (copies of its template, which stays off).
    static int CrossesShown() {
        int n = 0;
        Transform* root = LevelRootScript::Instance()->GetTransform();
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            GameObject* child = root->GetChild(i)->GetGameObject();
            if (child->ActiveInHierarchy() && child->GetComponent<WrongEffectSubCell>()) ++n;
        }
        return n;
    }
};

TEST_F(LevelBindingsEndToEndTest, TheParksMapSpeaksShowsTheWayOpensTheStudysPopUpAndClosesFromItsButton) {
    test::PlayedGameRun game(folder.Path() / "save", Shots(), Options());
    ASSERT_TRUE(game.booted);
    LevelInfo* park = LevelManager::FindLevel("Park");
    LevelInfo* study = LevelManager::FindLevel("Study");
    ASSERT_NE(park, nullptr);
    ASSERT_NE(study, nullptr);
    park->Unlock();
    study->Unlock();
    LevelManager::EnterLevel(park);
    ASSERT_TRUE(game.StepUntil([] {
        const LevelRootScript* root = LevelRootScript::Instance();
        const SpriteRenderer* picture = root && root->main ? root->main->GetComponent<SpriteRenderer>() : nullptr;
        return InPlay() && LevelTopUIScript::Instance() && picture && picture->GetSprite();
    }));
    game.Frames(150);  // the question's caption has come and gone
    ASSERT_TRUE(HudShown());
    ASSERT_FALSE(MapOpen()) << "the close-up is off until its board is tapped";
    const Vector3 start = PicturePosition();

    // The board opens the map with the darkening mask.
    ASSERT_EQ(game.Play("tap-object MapBoard\n"), "");
    ASSERT_TRUE(game.StepUntil([] { return MapOpen() && InPlay(); })) << "the map close-up did not open";
    EXPECT_TRUE(MaskShown());

    // The guide: the HUD hides, the box slides in and types the first line; 跳过 shows it whole.
    ASSERT_TRUE(
        game.StepUntil([] { return DialogueRootScript::Instance() && DialogueRootScript::Instance()->Shown(); }));
    game.Frames(50);
    EXPECT_FALSE(HudShown()) << "the guide hides the HUD title and the hint button";
    const std::string line1 = "这是公园的导览图，红点就是你站的地方。";
    EXPECT_NE(DialogueText(), line1) << "half a second in, the line is still typing";
    EXPECT_FALSE(DialogueText().empty());
    ASSERT_EQ(game.Play("screenshot bindings-map-guide\ntap-object Skip\nwait 3f\n"), "");
    EXPECT_EQ(DialogueText(), line1) << "跳过 shows the whole line at once";
    ASSERT_TRUE(game.StepUntil([] { return DialogueText() == "点一下小房子，看看书房怎么走。"; }))
        << "the second line did not come";
    ASSERT_TRUE(game.StepUntil([] { return !DialogueRootScript::Instance()->Shown() && HudShown(); }))
        << "after the last line the box leaves and the HUD comes back";
    // The speech nodes share a queue that takes no second line while one plays.
    ASSERT_TRUE(game.StepUntil([] { return CommandHandler::QueueLength(kSpeechQueue) == 0; }));
    EXPECT_FALSE(DialogueRootScript::Instance()->GetGameObject()->ActiveSelf()) << "the box left is switched off";
    EXPECT_TRUE(MapOpen()) << "the guide leaves the map open";

    // The lighthouse is not open yet: the cross over it, and a line while the HUD is away.
    ASSERT_EQ(game.Play("tap-object MapLighthouse\nwait 12f\nscreenshot bindings-lighthouse-cross\n"), "");
    EXPECT_EQ(CrossesShown(), 1);
    EXPECT_FALSE(HudShown());
    ASSERT_TRUE(game.StepUntil([] { return DialogueText() == "海边的灯塔还没有开放，过些日子再来吧。"; }));
    ASSERT_EQ(game.Play("screenshot bindings-lighthouse\n"), "");
    ASSERT_TRUE(game.StepUntil(
        [] { return CommandHandler::QueueLength(kSpeechQueue) == 0 && CrossesShown() == 0 && HudShown(); }));

    // The study's house: the trail flies from the red dot to the house, then the entry pop-up.
    Transform* trail = LevelRootScript::Instance()->findItemTrail.Get();
    ASSERT_NE(trail, nullptr);
    const Vector3 here = LevelManager::FeatureRoot(1)->GetTransform()->Find("MapHere")->Position();
    const Vector3 house = LevelManager::FeatureRoot(1)->GetTransform()->Find("MapStudy")->Position();
    ASSERT_EQ(game.Play("tap-object MapStudy\nwait 20f\nscreenshot bindings-trail\n"), "");
    EXPECT_TRUE(trail->GetGameObject()->ActiveInHierarchy()) << "the trail is on its way";
    const Vector3 flying = trail->Position();
    EXPECT_GT(flying.x, here.x + 0.1f);
    EXPECT_LT(flying.x, house.x);
    LevelEnterSelectionPanelScript* popUp = LevelEnterSelectionPanelScript::Instance();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return popUp->GetGameObject()->ActiveSelf(); })) << "no entry pop-up";
    EXPECT_FALSE(trail->GetGameObject()->ActiveInHierarchy()) << "the trail is off once it arrived";
    EXPECT_EQ(popUp->Target(), study);
    game.Frames(30);
    ASSERT_EQ(game.Play("screenshot bindings-enter-popup\n"), "");
    // A tap on the pop-up's background closes it; the level goes on.
    ASSERT_EQ(game.Play("tap 540 1850\nwait 40f\n"), "");
    EXPECT_FALSE(popUp->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LevelManager::CurrentLevel(), park);

    // The close button: the close-up and its mask close, and the picture, panned meanwhile, is
    // back at its start view.
    ASSERT_EQ(game.Play("drag 600 1800 400 1800 0.4s\nwait 20f\nscreenshot bindings-map-panned\n"), "");
    ASSERT_GT(start.x - PicturePosition().x, 0.3f) << "the drag did not pan the picture";
    ASSERT_EQ(game.Play("tap-object MapClose\nwait 40f\nscreenshot bindings-map-closed\n"), "");
    EXPECT_FALSE(MapOpen());
    EXPECT_FALSE(MaskShown());
    EXPECT_NEAR(PicturePosition().x, start.x, 1e-3f);
    EXPECT_NEAR(PicturePosition().y, start.y, 1e-3f);
    EXPECT_TRUE(InPlay());
    EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 1) << "the map answers nothing";
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);

    // Again through the map to the pop-up, whose button enters the study.
    ASSERT_EQ(game.Play("tap-object MapBoard\n"), "");
    ASSERT_TRUE(game.StepUntil([] { return MapOpen() && InPlay(); }));
    ASSERT_EQ(game.Play("wait 10f\ntap-object Skip\nwait 3f\n"), "");
    ASSERT_TRUE(game.StepUntil([] { return CommandHandler::QueueLength(kSpeechQueue) == 0 && HudShown(); }));
    ASSERT_EQ(game.Play("tap-object MapStudy\n"), "");
    ASSERT_TRUE(game.StepUntil([&] { return popUp->GetGameObject()->ActiveSelf(); }));
    game.Frames(30);
    ASSERT_EQ(game.Play("tap-object EnterButton\n"), "");
    ASSERT_TRUE(game.StepUntil([&] { return LevelManager::CurrentLevel() == study && InPlay(); }))
        << "the pop-up's button did not enter the study";
    game.Frames(30);
    ASSERT_EQ(game.Play("screenshot bindings-study-entered\n"), "");
    LevelEnterSelectionPanelScript* again = LevelEnterSelectionPanelScript::Instance();
    EXPECT_TRUE(again && !again->GetGameObject()->ActiveSelf()) << "the pop-up is built anew, closed, with the level";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
}  // namespace tx
