// The real-name verification end to end on the shipped content: from the level selection's
// settings panel on a fresh save, typed into the fields by a scripted run (a name that is not
// Chinese, a wrong identity number, then the right ones), kept after a restart; and a run whose
// configuration asks for verification, where the panel opens by itself. Screenshots of every
// state of the panel go where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/GameConfig.h"
#include "panels/RealNamePanelScript.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "stats/StatsManager.h"
#include "support/LogCapture.h"
#include "support/PlayedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// Both tests type this number through the input field, so it must pass the check as it stands. The
// digits 19900307 in the middle are the birth date, and the last digit is the check character.
// Changing only that digit from 7 to 8 gives the wrong number used below.
constexpr const char* kAdultId = "110105199003070017";
// The birth date in it is 2010-06-15, so the holder counts as a minor only while the run's date is
// before 2028-06-15.
constexpr const char* kMinorId = "110105201006150012";

// Adds lookups by panel name and path to the played run. They are static because they read the
// scene through SceneReferenceController and need nothing of the run itself, which lets a lambda
// without captures use them in StepUntil. The run must have booted first, since the panel root is
// used without a check.
class RealNameRun : public test::PlayedGameRun {
public:
    RealNameRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}
    static Transform* Panel(const char* name) { return SceneReferenceController::PanelUiRoot()->Find(name); }
    // A panel that cannot be found counts as closed. A test that needs the panel to exist
    // therefore asserts that it is open at some point as well.
    static bool Open(const char* name) {
        Transform* panel = Panel(name);
        return panel && panel->GetGameObject()->ActiveSelf();
    }
    static Transform* InPanel(const char* panel, const char* path) {
        Transform* root = Panel(panel);
        return root ? root->Find(path) : nullptr;
    }
    // Returns a marker in angle brackets instead of failing, so a comparison in a test prints
    // whether the text was missing or only hidden. A text counts as hidden when it or one of its
    // parents is off.
    static std::string Label(const char* panel, const char* path) {
        Transform* t = InPanel(panel, path);
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        if (!text) return "<no " + std::string(path) + ">";
        return t->GetGameObject()->ActiveInHierarchy() ? text->GetText() : "<hidden>";
    }
    // Unlike Label, this does not look at whether the field is visible. It gives the value the
    // field holds, which is what typing really left there after refused characters.
    static std::string Field(const char* path) {
        Transform* t = InPanel("RealNamePanel", path);
        const InputField* field = t ? t->GetGameObject()->GetComponent<InputField>() : nullptr;
        return field ? field->Value() : "<no field>";
    }
    // An empty string means success, so tests compare the result with "" and a failure prints its
    // reason. The lines in after belong to the same script and each ends with a line break.
    // Without them the run waits 20 frames.
    std::string Tap(const char* panel, const char* path, const std::string& after = "wait 20f\n") {
        Transform* t = InPanel(panel, path);
        if (!t) return std::string("no ") + path;
        return TapOn(t, after);
    }
    // Returns false when the selection never appears. Callers assert on it, because the taps that
    // follow need the scene in place.
    bool EnterSelection() {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return SceneReferenceController::GameUiRoot()->Find("LevelSelection") != nullptr; }))
            return false;
        Frames(100);  // the entry slide and the transition
        return true;
    }
};

class RealNameEndToEndTest : public test::PlayedGameTest {};

// The two blocks share one save folder. The first run is destroyed at the end of its block, before
// the second one boots, so what the second run knows can only come from the save.
TEST_F(RealNameEndToEndTest, FromTheSettingsPanelWithTypingMistakesFixedAndKeptAfterARestart) {
    const std::filesystem::path save = folder.Path() / "run";
    {
        // Declared before the run, so it listens from the boot on and is destroyed after the run,
        // catching what is logged while the run shuts down too.
        test::LogCapture log;
        RealNameRun run(save, Shots());
        ASSERT_TRUE(run.booted);
        ASSERT_NE(GameConfig::Current(), nullptr);
        EXPECT_FALSE(GameConfig::Current()->NeedRealNameVerify) << "the shipped game does not ask";
        ASSERT_TRUE(run.EnterSelection());
        EXPECT_FALSE(RealNameRun::Open("RealNamePanel")) << "not asked for: it stays closed";

        ASSERT_EQ(run.Play("tap-object SettingsButton\nwait 30f\nscreenshot realname-settings\n"), "");
        ASSERT_TRUE(RealNameRun::Open("SettingPanel"));
        EXPECT_EQ(RealNameRun::Label("SettingPanel", "Card/RealNameButton/Label"), "实名认证");
        ASSERT_EQ(run.Tap("SettingPanel", "Card/RealNameButton", "wait 30f\nscreenshot realname-empty\n"), "");
        ASSERT_TRUE(RealNameRun::Open("RealNamePanel"));
        EXPECT_EQ(RealNameRun::Label("RealNamePanel", "Card/Title"), "实名认证");
        EXPECT_EQ(RealNameRun::Label("RealNamePanel", "Card/Form/NameField/Placeholder"), "请输入真实姓名");

        // A name in letters.
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/NameField", "type Lin\nwait 2f\n"), "");
        // The number is right here, so the message after Submit can come only from the name.
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/IdField", "type " + std::string(kAdultId) + "\nwait 2f\n"), "");
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/Submit", "wait 10f\nscreenshot realname-bad-name\n"), "");
        EXPECT_EQ(RealNameRun::Label("RealNamePanel", "Card/Form/Message"), "请输入中文姓名");

        // The name fixed, a wrong identity number (a digit typed wrong, and letters refused).
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/NameField", "key backspace 3\ntype 林小雨\nwait 2f\n"), "");
        // Eighteen backspaces empty the field. Of the 21 characters typed then, the three letters
        // are refused and 18 digits stay: 11010519900307 followed by 0018.
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/IdField",
                          "key backspace 18\ntype 11010519900307abc0018\nwait 10f\nscreenshot realname-typing\n"),
                  "");
        EXPECT_EQ(RealNameRun::Field("Card/Form/NameField"), "林小雨");
        EXPECT_EQ(RealNameRun::Field("Card/Form/IdField"), "110105199003070018");
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/Submit", "wait 10f\nscreenshot realname-bad-number\n"), "");
        // The name is accepted now, so the check goes on to the number. Only the last digit is
        // wrong, and the flag must stay unset.
        EXPECT_EQ(RealNameRun::Label("RealNamePanel", "Card/Form/Message"), "身份证号码有误，请检查后重新输入");
        EXPECT_FALSE(StatsManager::GetBoolStatsValue(StatsType::RealNameVerified));

        // Fixed: the last character.
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/IdField", "key backspace\ntype 7\nwait 2f\n"), "");
        // One backspace took away the 8 and the typed 7 completes the right number, which shows
        // that the failed try left the rest of the entry in place.
        EXPECT_EQ(RealNameRun::Field("Card/Form/IdField"), kAdultId);
        ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/Submit", "wait 20f\nscreenshot realname-success\n"), "");
        // The flag is set at the submit, while the result is still on show, and does not wait for
        // the panel to close.
        EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::RealNameVerified));
        EXPECT_EQ(RealNameRun::Label("RealNamePanel", "Card/Result/Title"), "认证成功");
        ASSERT_TRUE(run.StepUntil([] { return !RealNameRun::Open("RealNamePanel"); })) << "it closes by itself";
        ASSERT_EQ(run.Play("wait 30f\nscreenshot realname-settings-verified\n"), "");
        EXPECT_TRUE(RealNameRun::Open("SettingPanel"));
        EXPECT_EQ(RealNameRun::Label("SettingPanel", "Card/RealNameButton/Label"), "已认证");
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        EXPECT_TRUE(log.Contains("real-name check failed: identity number"));
        // Personal data must stay out of the log. The wrong and the right number share these first
        // 14 digits, so one search covers both of them.
        for (const auto& line : log.lines) {
            EXPECT_EQ(line.text.find("林小雨"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("11010519900307"), std::string::npos) << line.text;
        }
    }
    {
        RealNameRun run(save, Shots());
        ASSERT_TRUE(run.booted);
        EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::RealNameVerified)) << "kept in the save";
        // Set after the boot and before the scene is entered, because entering the selection is
        // the moment when the panel decides whether to open.
        GameConfig::Current()->NeedRealNameVerify = true;
        ASSERT_TRUE(run.EnterSelection());
        EXPECT_FALSE(RealNameRun::Open("RealNamePanel")) << "verified already: nothing to ask";
        ASSERT_EQ(run.Play("tap-object SettingsButton\nwait 30f\n"), "");
        EXPECT_EQ(RealNameRun::Label("SettingPanel", "Card/RealNameButton/Label"), "已认证");
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
}

// Starts from a folder without a save, so the player is not verified and the request in the
// configuration is enough to open the panel.
TEST_F(RealNameEndToEndTest, WhenTheConfigurationAsksThePanelOpensByItselfAndAMinorIsToldOfTheLimits) {
    RealNameRun run(folder.Path() / "run", Shots());
    ASSERT_TRUE(run.booted);
    GameConfig::Current()->NeedRealNameVerify = true;
    ASSERT_TRUE(run.EnterSelection());
    ASSERT_TRUE(RealNameRun::Open("RealNamePanel")) << "asked for and not verified";
    ASSERT_EQ(run.Play("wait 30f\nscreenshot realname-by-itself\n"), "");
    // Only the name field is tapped. The digits reach the number field only if enter has moved the
    // focus there, otherwise the check of that field below fails.
    ASSERT_EQ(run.Tap("RealNamePanel", "Card/Form/NameField",
                      "type 林小雨\nkey enter\ntype " + std::string(kMinorId) + "\nwait 2f\n"),
              "")
        << "enter in the name moves on to the number";
    EXPECT_EQ(RealNameRun::Field("Card/Form/IdField"), kMinorId);
    ASSERT_EQ(run.Play("key enter\nwait 40f\nscreenshot realname-minor\n"), "") << "enter in the number submits";
    EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::RealNameVerified));
    EXPECT_EQ(RealNameRun::Label("RealNamePanel", "Card/Result/Text"), "您未满18周岁，将受到防沉迷限制");
    // An adult's result goes away by itself, but this notice has no such timer. The long wait
    // shows that only the Confirm button closes it.
    run.Frames(300);
    EXPECT_TRUE(RealNameRun::Open("RealNamePanel")) << "the notice waits to be read";
    ASSERT_EQ(run.Tap("RealNamePanel", "Card/Result/Confirm", "wait 30f\n"), "");
    EXPECT_FALSE(RealNameRun::Open("RealNamePanel"));
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

}  // namespace
}  // namespace tx
