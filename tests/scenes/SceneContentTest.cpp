/*
 * Checks the game's own content folder instead of a fixture. One test validates the type
 * declarations and all content files, the other loads the scene manager and follows its links.
 * Both register the game types before reading content, and both report problems one by one, so a
 * single run lists them together.
 */
#include <gtest/gtest.h>

#include <set>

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
    // The cast gives null for a failed load as well as for another type. The pointer is borrowed
    // from asset, which has to stay alive while manager is used.
    auto* manager = dynamic_cast<SceneInfoManager*>(asset.get());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->LevelSelectionScene);
    ASSERT_TRUE(manager->LevelScene);
    EXPECT_EQ(manager->LevelSelectionScene->Name(), "LevelSelectionScene");
    // Compared by address: the link must lead to the very scene object the manager holds, not to
    // an equal copy.
    EXPECT_EQ(manager->LevelScene->backScene.Get(), manager->LevelSelectionScene.Get());
    EXPECT_EQ(manager->LevelSelectionScene->childAssetsKey,
              (std::vector<std::string>{"Assets/UI/LevelSelection.template"}));
    // Every asset a scene places has its record in the manager.
    std::set<std::string> records;
    // Template and data keys go into one set, because a scene's child key may name either kind of
    // record.
    for (const auto& record : manager->TemplateAssets) records.insert(record->Key);
    for (const auto& record : manager->DataAssets) records.insert(record->Key);
    for (const auto& scene : manager->sceneInfoList)
        for (const std::string& key : scene->childAssetsKey)
            EXPECT_TRUE(records.count(key)) << scene->Name() << ": " << key;
}

}  // namespace
}  // namespace tx
