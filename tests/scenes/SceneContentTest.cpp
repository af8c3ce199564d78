#include <gtest/gtest.h>

#include <filesystem>

#include "boot/GameTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Engine.h"
#include "scenes/SceneInfoManager.h"

namespace tx {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TANXUN_SOURCE_DIR) / "content";

TEST(GameContent, ValidatesCleanAndEveryTypeIsDeclaredSoundly) {
    RegisterGameTypes();
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
    for (const std::string& fault : ContentTypes::CheckDeclarations()) ADD_FAILURE() << fault;
    for (const ContentProblem& problem : ValidateContent(kContent)) ADD_FAILURE() << problem.ToString();
}

TEST(GameContent, SceneManagerLoadsWithItsScenesLinked) {
    Engine engine;
    RegisterGameTypes();
    std::vector<ContentProblem> problems;
    auto asset = DataAssetLoader::LoadFile(kContent / "Assets/Config/SceneInfoManager.asset.json", &problems);
    for (const ContentProblem& problem : problems) ADD_FAILURE() << problem.ToString();
    auto* manager = dynamic_cast<SceneInfoManager*>(asset.get());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->LevelSelectionScene);
    ASSERT_TRUE(manager->LevelScene);
    EXPECT_EQ(manager->LevelSelectionScene->Name(), "LevelSelectionScene");
    EXPECT_EQ(manager->LevelScene->backScene.Get(), manager->LevelSelectionScene.Get());
    ASSERT_EQ(manager->TemplateAssets.size(), 1u);
    EXPECT_EQ(manager->TemplateAssets[0]->Key, "Assets/UI/LevelSelection.template");
    EXPECT_EQ(manager->LevelSelectionScene->childAssetsKey,
              (std::vector<std::string>{"Assets/UI/LevelSelection.template"}));
}

}  // namespace
}  // namespace tx
