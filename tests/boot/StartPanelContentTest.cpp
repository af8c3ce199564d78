#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/GameManager.h"
#include "boot/GameTypes.h"
#include "localisation/MLSController.h"
#include "localisation/TextMlsProvider.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "widgets/ActivationAnimationControllerBase.h"

namespace tx {
namespace {

// The boot object of the content: every part of the start panel it names is there.
TEST(StartPanelContent, TheBootObjectFindsEveryPartOfItsPanel) {
    Engine engine;
    RegisterGameTypes();
    std::vector<ContentProblem> problems;
    GameObject* boot = TemplateLoader::LoadFile(
        std::filesystem::path(TANXUN_SOURCE_DIR) / "content/Boot/StartPanel.template.json", &problems);
    ASSERT_NE(boot, nullptr);
    for (const ContentProblem& p : problems)
        ADD_FAILURE() << p.file << ":" << p.line << " " << p.path << ": " << p.message;
    auto* manager = boot->GetComponent<GameManager>();
    ASSERT_NE(manager, nullptr);
    const auto& panel = manager->_startPanelInfo;
    const auto& notice = manager->_noticePanelInfo;
    EXPECT_TRUE(panel.PanelRoot && panel.ProgressBase && panel.ProgressText && panel.ProgressBar);
    EXPECT_GT(panel.ProgressBarMaxWidth, 0);
    EXPECT_TRUE(notice.Base && notice.Type1 && notice.Type2 && notice.RetryButton && notice.ConfirmButtom);
    // Hidden until the boot shows them; the buttons sit in their own content.
    EXPECT_FALSE(panel.ProgressBase->ActiveSelf());
    EXPECT_FALSE(notice.Base->GetGameObject()->ActiveSelf());
    EXPECT_EQ(notice.RetryButton->GetTransform()->Parent(), notice.Type1->GetTransform());
    EXPECT_EQ(notice.ConfirmButtom->GetTransform()->Parent(), notice.Type2->GetTransform());
    EXPECT_TRUE(panel.ProgressText->GetText().empty()) << "the download writes it";
    // The texts come from the language sheets: the template holds their identifiers.
    const auto provider = [&](const char* path) -> std::string {
        const Transform* t = notice.Type2->GetTransform()->Find(path);
        const TextMlsProvider* p = t ? t->GetGameObject()->GetComponent<TextMlsProvider>() : nullptr;
        return p ? p->id.ID : std::string("<none>");
    };
    EXPECT_EQ(provider("Header/Title"), "Start_Health_Title");
    EXPECT_EQ(provider("Message"), "Start_Health_Message");
    auto table = MLSController::FromContent(std::filesystem::path(TANXUN_SOURCE_DIR) / "content");
    ASSERT_NE(table, nullptr);
    table->Initialize();
    EXPECT_EQ(table->GetString("Start_Health_Title"), "健康游戏忠告");
    EXPECT_NE(table->GetString("Start_Health_Message").find("适度游戏益脑，沉迷游戏伤身。"), std::string::npos);
}

// The validator reads the boot content as it reads the assets: a fault in a boot template, a
// reference to an asset that is not there, a damaged start-up sound or a file of no known kind
// is reported with its file; the shipped boot content has none.
TEST(StartPanelContent, TheValidatorChecksTheBootContent) {
    RegisterGameTypes();
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(TANXUN_SOURCE_DIR) / "content";
    test::TempFolder folder;
    const fs::path content = folder.Path() / "content";
    fs::create_directories(content / "Assets");
    fs::copy(shipped / "Boot", content / "Boot", fs::copy_options::recursive);
    auto bootProblems = [&] {
        std::vector<std::string> found;
        for (const ContentProblem& p : ValidateContent(content))
            if (p.file.starts_with("Boot/")) found.push_back(p.file + ": " + p.path + ": " + p.message);
        return found;
    };
    for (const std::string& p : bootProblems()) ADD_FAILURE() << "the shipped boot content: " << p;

    struct Case {
        const char* file;
        std::string text;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"Boot/Broken.template.json", R"({"name": "Broken", "components": [{"$type": "NoSuchComponent"}]})",
         "NoSuchComponent"},
        {"Boot/Sprite.template.json",
         R"({"name": "Sprite", "components": [{"$type": "Image", "sprite": "Assets/UI/Missing.svg"}]})",
         "Assets/UI/Missing.svg"},
        {"Boot/Bad.template.json", "{\"name\": ", ""},
        {"Boot/Sounds/Silent.wav", "not a sound at all", "WAV"},
        {"Boot/Notes.md", "# notes", "unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::create_directories((content / c.file).parent_path());
        std::ofstream(content / c.file, std::ios::binary) << c.text;
        const std::vector<std::string> found = bootProblems();
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "nothing reported" : found.front());
        EXPECT_TRUE(found.front().starts_with(std::string(c.file) + ":")) << found.front();
        EXPECT_NE(found.front().find(c.expected), std::string::npos) << found.front();
        fs::remove(content / c.file);
    }
}

}  // namespace
}  // namespace tx
