#include <gtest/gtest.h>

#include "boot/GameManager.h"
#include "boot/GameTypes.h"
#include "localisation/MLSController.h"
#include "localisation/TextMlsProvider.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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

}  // namespace
}  // namespace tx
