// The first-play guidance on the shipped content, as a new player meets it from the level
// selection to the first hint: each step dims the screen, leaves its object clear in the
// spotlight, shows the hand by it and its text; a tap on anything the step does not let through
// changes nothing. A second start on the same save shows no step, and neither does a run whose
// configuration says SkipTutorial. Screenshots of each step where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "base/GameConfig.h"
#include "level/LevelManager.h"
#include "localisation/MLSID.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneInfoManager.h"
#include "support/PlayedGameRun.h"
#include "tutorial/TutorialManager.h"

namespace tx {
namespace {

using test::PlayedGameRun;

// A UI object gives the middle of two opposite corners: (100, 200) and (300, 400) make (200, 300).
// Other objects are projected through the main camera. A null object, or no camera, gives (-1,
// -1), which lies off the screen.
Vector2 ScreenPoint(GameObject* object) {
    if (!object) return {-1, -1};
    if (auto* rect = object->GetComponent<RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        const Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return {c.x, c.y};
    }
    const Vector3 s = Camera::Main() ? Camera::Main()->WorldToScreenPoint(object->GetTransform()->Position())
                                     : Vector3{-1, -1, 0};
    return {s.x, s.y};
}

// The mean brightness (0..765) of the 9 × 9 pixels around a screen point of the last frame.
float Brightness(Vector2 p) {
    const Framebuffer& frame = RenderService::Get().Frame();
    float sum = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            // Coordinates are cut to whole pixels, so 540.7 reads from 540. The three upper bytes
            // are the colour channels and the lowest byte is left out, which makes a white pixel
            // 765.
            const std::uint32_t px = frame.PixelAt(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
            sum += static_cast<float>((px >> 24) & 0xFF) + static_cast<float>((px >> 16) & 0xFF) +
                   static_cast<float>((px >> 8) & 0xFF);
        }
    return sum / 81;
}

// Plays the shipped content with the guidance switched on. The static helpers read the state of
// the running game, and WaitFor and ExpectStepShown also move it on.
class GuidedRun : public PlayedGameRun {
public:
    // The tutorial option is on in both variants, so when no step appears with skipInConfig, the
    // configuration value is what held it back.
    static test::ShippedGameOptions Options(bool skipInConfig = false) {
        test::ShippedGameOptions options = AsPlayed();
        options.tutorial = true;
        if (skipInConfig) options.configure = [](GameConfig& config) { config.SkipTutorial = true; };
        return options;
    }
    // Options has to be static, as it is called for the base class before this object is
    // constructed.
    GuidedRun(const std::filesystem::path& save, const std::filesystem::path& shots, bool skipInConfig = false)
        : PlayedGameRun(save, shots, Options(skipInConfig)) {}

    // Null covers three situations: no manager, a manager without steps, and no step on screen.
    static const TutorialData* Current() {
        TutorialManager* m = TutorialManager::Instance();
        return m && m->Steps() ? m->Steps()->Current() : nullptr;
    }
    // The step is on screen with all its pieces (the hand comes once the spotlight has closed).
    static bool Shown(const std::string& id) {
        // The ID is compared as well, because a hand or text on screen could belong to another
        // step. A step without a hand or without a text would not count as shown here.
        const TutorialData* step = Current();
        return step && step->ID == id && GameObject::Find("TutorialGesture") && GameObject::Find("TutorialText");
    }
    bool WaitFor(const std::string& id) {
        if (!StepUntil([&] { return Shown(id); })) return false;
        Frames(30);  // the dimming settles
        return true;
    }
    // The marker text makes a missing object or component show up as a readable mismatch instead
    // of a crash.
    static std::string Words() {
        GameObject* words = GameObject::Find("Words");
        const Text* text = words ? words->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no text>";
    }
    // Expected words go through the same localisation as the game's, so the test holds no text of
    // a particular language.
    static std::string Localised(const char* key) {
        MLSID id;
        id.ID = key;
        return id.ToLocalizeString();
    }
    // What a step on screen must show: `far` dimmed against its brightness without the
    // guidance, the target clear in the spotlight, the hand by the target, the step's text.
    void ExpectStepShown(const char* id, const char* text, GameObject* target, Vector2 far, float farBefore,
                         float targetBefore) {
        SCOPED_TRACE(id);
        // Less than half the earlier brightness is required: a point that read 600 must now be
        // below 300.
        EXPECT_LT(Brightness(far), farBefore * 0.5f) << "the screen is not dimmed";
        // A fifth may be lost, for instance to the edge of the light: a target that read 600 must
        // stay above 480.
        EXPECT_GT(Brightness(ScreenPoint(target)), targetBefore * 0.8f) << "the target is not in the spotlight";
        const Vector2 hand = ScreenPoint(GameObject::Find("TutorialGesture"));
        const Vector2 at = ScreenPoint(target);
        // The distance is the sum of both axes, so a hand 120 to the side and 70 below counts as
        // 190 and passes.
        EXPECT_LT(std::abs(hand.x - at.x) + std::abs(hand.y - at.y), 200.0f) << "the hand is not by the target";
        EXPECT_EQ(Words(), Localised(text));
        Play(std::string("screenshot tutorial-") + id + "\n");
    }
};

// Gives these tests their own suite name; the save folder and the screenshot folder come from the
// base.
class TutorialEndToEndTest : public test::PlayedGameTest {};

// The two blocks are two starts of the game. The first run is destroyed at the end of its block,
// before the second opens the same save folder.
TEST_F(TutorialEndToEndTest, ANewPlayerIsGuidedToTheFirstHintAndASecondStartShowsNoStep) {
    {
        GuidedRun run(folder.Path(), Shots());
        ASSERT_TRUE(run.booted);
        SceneInfoManager::EnterScene("LevelSelectionScene");
        // Both are awaited, because the button is measured and tapped right afterwards.
        ASSERT_TRUE(run.StepUntil([] { return PlayedGameRun::Selection() && GameObject::Find("ClassicButton"); }));
        run.Frames(10);  // within the first step's delay: nothing dimmed yet
        GameObject* stamina = GameObject::Find("AddStamina");
        GameObject* classic = GameObject::Find("ClassicButton");
        // These readings must come before the first step dims the screen, as later checks measure
        // against them.
        const float staminaBefore = Brightness(ScreenPoint(stamina));
        const float classicBefore = Brightness(ScreenPoint(classic));

        // 1. The classic page.
        ASSERT_TRUE(run.WaitFor("OpenClassic"));
        run.ExpectStepShown("OpenClassic", "Tutorial_OpenClassic", classic, ScreenPoint(stamina), staminaBefore,
                            classicBefore);
        // The empty result says that the script ran through, not that the tap did anything; the
        // checks after each tap tell whether it was blocked.
        EXPECT_EQ(run.TapOn(stamina->GetTransform(), "wait 20f\n"), "");
        EXPECT_EQ(PlayedGameRun::NoticeKind(), -1) << "a tap outside the spotlight opened the stamina notice";
        EXPECT_EQ(run.TapOn(GameObject::Find("MiniGameButton")->GetTransform(), "wait 20f\n"), "");
        EXPECT_FALSE(GameObject::Find("Selection")) << "a tap outside the spotlight opened a page";
        // The tap on the step's own object is let through, and the next step waits on the page it
        // opens.
        EXPECT_EQ(run.TapOn(classic->GetTransform(), "wait 10f\n"), "");

        // 2. The first level's card.
        ASSERT_TRUE(run.WaitFor("TapFirstLevel"));
        GameObject* kitchen = GameObject::Find("Cell-Kitchen");
        ASSERT_NE(kitchen, nullptr);
        // The stamina reading from before the first step serves again, since the guidance has been
        // on the screen since then.
        run.ExpectStepShown("TapFirstLevel", "Tutorial_TapFirstLevel", kitchen, ScreenPoint(stamina), staminaBefore,
                            Brightness(ScreenPoint(kitchen)) * 0.9f);
        EXPECT_EQ(run.TapOn(GameObject::Find("Cell-Park")->GetTransform(), "wait 20f\n"), "");
        EXPECT_EQ(PlayedGameRun::NoticeKind(), -1) << "a tap on the locked card opened its notice";
        // Waiting for the log line makes sure that the level is running before its objects are
        // looked up.
        EXPECT_EQ(run.TapOn(kitchen->GetTransform(), "wait-log \"Kitchen in play\" 20\n"), "");

        // 3. The first answer.
        ASSERT_TRUE(run.WaitFor("FindAnswer"));
        GameObject* answer = GameObject::Find("P1");
        GameObject* back = GameObject::Find("BackButton");
        // Stops here if either is missing, because back is dereferenced below.
        ASSERT_TRUE(answer && back);
        // A fixed limit is used, as there is no reading of the arrow without the guidance: 200 of
        // 765 is about 67 for each channel.
        EXPECT_LT(Brightness(ScreenPoint(back)), 200.0f);
        EXPECT_EQ(GuidedRun::Words(), GuidedRun::Localised("Tutorial_FindAnswer"));
        run.Play("screenshot tutorial-FindAnswer\n");
        EXPECT_EQ(run.TapOn(back->GetTransform(), "wait 30f\n"), "");
        // Had the arrow taken the tap, the level would no longer be waiting for an answer.
        EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending)
            << "a tap on the back arrow left the level";
        EXPECT_EQ(run.Play("tap-object P1\nwait 10f\n"), "");

        // 4. Leaving the close-up (a tap anywhere), 5. the hint button.
        ASSERT_TRUE(run.WaitFor("CloseCloseUp"));
        EXPECT_EQ(GuidedRun::Words(), GuidedRun::Localised("Tutorial_CloseCloseUp"));
        run.Play("screenshot tutorial-CloseCloseUp\n");
        // A bare screen position will do, since this step accepts a tap at any place and needs no
        // object under it.
        EXPECT_EQ(run.Play("tap 540 300\nwait 10f\n"), "");
        ASSERT_TRUE(run.WaitFor("UseHint"));
        EXPECT_EQ(GuidedRun::Words(), GuidedRun::Localised("Tutorial_UseHint"));
        run.Play("screenshot tutorial-UseHint\n");
        EXPECT_EQ(run.TapOn(back->GetTransform(), "wait 30f\n"), "");
        EXPECT_EQ(LevelManager::CurrentLevelState(), LevelState::QuestionPending);
        EXPECT_EQ(run.TapOn(GameObject::Find("TipButton")->GetTransform(), "wait 60f\n"), "");
        // The hint button ends the last step, so nothing may follow it.
        EXPECT_EQ(GuidedRun::Current(), nullptr);
        // The default is false, so a key that was not saved fails too. The keys have the form
        // Tutorial.OpenClassic.
        for (const char* id : {"OpenClassic", "TapFirstLevel", "FindAnswer", "CloseCloseUp", "UseHint"})
            EXPECT_TRUE(SaveHandler::GetSystemData<bool>(std::string("Tutorial.") + id, false)) << id;
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
    {
        GuidedRun again(folder.Path(), Shots());
        ASSERT_TRUE(again.booted);
        SceneInfoManager::EnterScene("LevelSelectionScene");
        ASSERT_TRUE(again.StepUntil([] { return PlayedGameRun::Selection() != nullptr; }));
        // Far longer than the ten frames that fell within the first step's delay, so a step about
        // to appear would have done so.
        again.Frames(180);
        EXPECT_EQ(GuidedRun::Current(), nullptr);
        // The same way into the level as in the first run, now without waiting for any step; the
        // taps work only if nothing blocks them.
        EXPECT_EQ(again.Play("tap-object ClassicButton\nwait 30f\ntap-object Cell-Kitchen\n"
                             "wait-log \"Kitchen in play\" 20\nwait 4s\n"),
                  "");
        EXPECT_EQ(GuidedRun::Current(), nullptr);
        // The background object may exist on this start, but it must not catch taps. The first
        // half of the condition guards the dereference in the second.
        EXPECT_FALSE(GameObject::Find("TutorialBackground") &&
                     GameObject::Find("TutorialBackground")->GetComponent<Image>()->RaycastTarget());
    }
}

// Nothing was saved as done beforehand, so the absence of steps comes from the setting and not
// from stored flags.
TEST_F(TutorialEndToEndTest, WithSkipTutorialInTheConfigurationNoStepIsShown) {
    GuidedRun run(folder.Path(), Shots(), /*skipInConfig=*/true);
    ASSERT_TRUE(run.booted);
    SceneInfoManager::EnterScene("LevelSelectionScene");
    ASSERT_TRUE(run.StepUntil([] { return PlayedGameRun::Selection() != nullptr; }));
    run.Frames(180);
    EXPECT_EQ(GuidedRun::Current(), nullptr);
    // Goes as far as tapping the first answer, past the places where the first four steps would
    // have appeared.
    EXPECT_EQ(run.Play("tap-object ClassicButton\nwait 30f\ntap-object Cell-Kitchen\n"
                       "wait-log \"Kitchen in play\" 20\nwait 4s\ntap-object P1\nwait 2s\n"),
              "");
    EXPECT_EQ(GuidedRun::Current(), nullptr);
    // Stricter than the check on a second start: with the setting on, the background must not even
    // be created.
    EXPECT_EQ(GameObject::Find("TutorialBackground"), nullptr);
}

}  // namespace
}  // namespace tx
