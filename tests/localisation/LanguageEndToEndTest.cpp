// The interface language on the shipped content: Simplified Chinese on a fresh save, English
// chosen in the settings panel and shown from the next start on (texts without an English row
// in Chinese), then Chinese chosen again. Screenshots go where TANXUN_LEVEL_SHOTS says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "localisation/LanguageChoice.h"
#include "localisation/MLSController.h"
#include "localisation/MLSID.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "support/LogCapture.h"
#include "support/PlayedGameRun.h"

namespace tx {
namespace {

// One start of the game on a given save folder. A test that makes several of these one after
// another with the same save path plays restarts: what one run saves, the next one boots with.
class LanguageRun : public test::PlayedGameRun {
public:
    LanguageRun(const std::filesystem::path& save, const std::filesystem::path& shots) : PlayedGameRun(save, shots) {}

    // A missing object or an object without a Text gives a marker such as "<no Card/Title>", so
    // the comparison fails naming the path instead of crashing on a null pointer.
    static std::string Label(Transform* root, const char* path) {
        Transform* t = root ? root->Find(path) : nullptr;
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no " + std::string(path) + ">";
    }
    static std::string Game(const char* path) { return Label(SceneReferenceController::GameUiRoot(), path); }
    // The panel is looked up anew at each call. If SettingPanel is not there, Label receives null
    // and returns its marker; PanelUiRoot() itself must exist.
    static std::string Settings(const char* path) {
        return Label(SceneReferenceController::PanelUiRoot()->Find("SettingPanel"), path);
    }
    // Waits for the LevelSelection object under the game's UI root, then steps 100 more frames
    // before any label is read or button tapped. False means the object did not appear while
    // StepUntil was stepping.
    bool EnterSelection() {
        SceneInfoManager::EnterScene("LevelSelectionScene");
        if (!StepUntil([] { return SceneReferenceController::GameUiRoot()->Find("LevelSelection") != nullptr; }))
            return false;
        Frames(100);
        return true;
    }
    // Returns what Play reports; the callers expect an empty string, so any other text shows up in
    // the failure message.
    std::string OpenSettings(const std::string& shot) {
        return Play("tap-object SettingsButton\nwait 30f\nscreenshot " + shot + "\n");
    }
    // The settings panel must already be open, because the button is searched below it. A missing
    // button is reported as text, like a failed script, and nothing is tapped.
    std::string SwitchLanguage(const std::string& shot) {
        Transform* button = SceneReferenceController::PanelUiRoot()->Find(
            "SettingPanel/Card/LanguageRow/LanguageButton");
        if (!button) return "no language button";
        return TapOn(button, "wait 10f\nscreenshot " + shot + "\n");
    }
};

class LanguageEndToEndTest : public test::PlayedGameTest {};

TEST_F(LanguageEndToEndTest, EnglishChosenInTheSettingsShowsFromTheNextStartAndChineseComesBack) {
    // All three blocks below use this one path. Each run is destroyed at the end of its block,
    // before the next one boots from the same save.
    const std::filesystem::path save = folder.Path() / "run";
    {
        LanguageRun run(save, Shots());
        ASSERT_TRUE(run.booted);
        EXPECT_EQ(MLSController::CurrentLanguage(), SupportLanguageType::简体中文) << "the default";
        ASSERT_TRUE(run.EnterSelection());
        EXPECT_EQ(LanguageRun::Game("LevelSelection/Pages/Front/Heading"), "选择关卡");
        ASSERT_EQ(run.OpenSettings("language-zh-settings"), "");
        EXPECT_EQ(LanguageRun::Settings("Card/Title"), "设置");
        EXPECT_EQ(LanguageRun::Settings("Card/LanguageRow/LanguageButton/Label"), "简体中文");
        EXPECT_EQ(LanguageRun::Settings("Card/Note"), "音量与振动设置会自动保存");
        ASSERT_EQ(run.SwitchLanguage("language-zh-settings-switched"), "");
        // The switch goes to the save at once and the button's label follows it, but the title and
        // the note stay Chinese: this run keeps the language it booted with.
        EXPECT_EQ(LanguageChoice::Saved(), SupportLanguageType::English);
        EXPECT_EQ(LanguageRun::Settings("Card/LanguageRow/LanguageButton/Label"), "English");
        EXPECT_EQ(LanguageRun::Settings("Card/Note"), "重新启动游戏后切换语言") << "the switch waits for a restart";
        EXPECT_EQ(LanguageRun::Settings("Card/Title"), "设置");
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
    {
        // Made before the run, so that it also hears what is logged during the boot; the check for
        // shown identifiers at the end of the block relies on that.
        test::LogCapture log;
        LanguageRun run(save, Shots());
        ASSERT_TRUE(run.booted);
        EXPECT_EQ(MLSController::CurrentLanguage(), SupportLanguageType::English) << "kept in the save";
        ASSERT_TRUE(run.EnterSelection());
        EXPECT_EQ(LanguageRun::Game("LevelSelection/Pages/Front/Heading"), "Choose a Mode");
        EXPECT_EQ(LanguageRun::Game("LevelSelection/Pages/Front/ClassicButton/Label"), "Classic Levels");
        // The mini-games' hints have no English row: they show in Chinese, not as identifiers.
        EXPECT_EQ(MLSID("Level_Exam_Hint").ToLocalizeString().substr(0, 18), "小学生的答案");
        EXPECT_EQ(MLSID("Level_Kitchen_Name").ToLocalizeString(), "The Kitchen Cat");
        ASSERT_EQ(run.OpenSettings("language-en-settings"), "");
        EXPECT_EQ(LanguageRun::Settings("Card/Title"), "Settings");
        EXPECT_EQ(LanguageRun::Settings("Card/LanguageRow/Caption"), "Language");
        EXPECT_EQ(LanguageRun::Settings("Card/LanguageRow/LanguageButton/Label"), "English");
        EXPECT_EQ(LanguageRun::Settings("Card/Note"), "Volume and vibration are saved automatically");
        ASSERT_EQ(run.SwitchLanguage("language-en-settings-switched"), "");
        EXPECT_EQ(LanguageChoice::Saved(), SupportLanguageType::简体中文)
            << "the last language leads back to the first";
        // The note asks for the restart in English, because the running language is still English
        // although Chinese is already saved.
        EXPECT_EQ(LanguageRun::Settings("Card/Note"), "The new language shows after a restart");
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
        EXPECT_FALSE(log.Contains("showing \"ID-")) << "every shown text has a row";
    }
    {
        // In the first run Chinese was the default; here the save holds a choice, so this start
        // shows that the switch back was kept as well.
        LanguageRun run(save, Shots());
        ASSERT_TRUE(run.booted);
        EXPECT_EQ(MLSController::CurrentLanguage(), SupportLanguageType::简体中文);
        ASSERT_TRUE(run.EnterSelection());
        EXPECT_EQ(LanguageRun::Game("LevelSelection/Pages/Front/Heading"), "选择关卡");
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
}

}  // namespace
}  // namespace tx
