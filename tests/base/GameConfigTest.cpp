// The game configuration: the shipped file is complete and sound, and the one in use is the
// one set (or the first loaded), never a configuration that has gone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/GameConfig.h"
#include "boot/GameTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Engine.h"

namespace tx {
namespace {

// Joined from string literals at compile time, so the test reads the file in the source tree, not
// a packed copy.
const char* const kShipped = TANXUN_SOURCE_DIR "/content/Assets/Config/GameConfig.asset.json";

// Ownership passes from the base pointer to the typed one. The result is null when the loader
// gives no asset, so callers assert on it before use; what the loader found wrong is in
// `problems`.
std::unique_ptr<GameConfig> Load(std::string_view text, std::vector<ContentProblem>& problems) {
    std::unique_ptr<DataAsset> asset = DataAssetLoader::Load(text, "GameConfig.asset.json", "GameConfig", &problems);
    return std::unique_ptr<GameConfig>(dynamic_cast<GameConfig*>(asset.release()));
}

TEST(GameConfig, TheShippedFileSetsEveryFieldWithUsableValues) {
    Engine engine;
    RegisterGameTypes();
    std::ifstream in(kShipped);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ContentProblem> problems;
    std::unique_ptr<GameConfig> config = Load(text.str(), problems);
    ASSERT_NE(config, nullptr);
    // ADD_FAILURE does not stop the test, so one run lists every problem in the file.
    for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();

    // The raw JSON is read as well, because the loaded object cannot tell a field left out from
    // one set to its default.
    const nlohmann::json json = nlohmann::json::parse(text.str());
    const TypeDescriptor* type = ContentTypes::Find<GameConfig>();
    ASSERT_NE(type, nullptr);
    const auto fields = ContentTypes::AllFields(*type);
    // Adding a field to the configuration means changing this count and setting the field in the
    // shipped file.
    EXPECT_EQ(fields.size(), 14u) << "the configuration has fourteen fields";
    for (const auto& field : fields)
        EXPECT_TRUE(json.contains(field.field->name)) << field.field->name << " is not set";

    // A zero would load without a problem, so the ranges are checked apart from the loading.
    EXPECT_GT(config->StaminaPanelCloseButtonShowingDelay, 0.0f);
    EXPECT_GT(config->AdStaminaRewardCount, 0);
    EXPECT_GT(config->LevelStaminaCost, 0);
    EXPECT_GT(config->InterstitalErrorCount, 0);
}

TEST(GameConfig, AValueOfTheWrongKindIsReportedByFieldAndTheRestLoads) {
    Engine engine;
    RegisterGameTypes();
    std::vector<ContentProblem> problems;
    auto config = Load(
        R"({"$type": "GameConfig", "StaminaPanelCloseButtonShowingDelay": "soon", "AdStaminaRewardCount": 8})",
        problems);
    ASSERT_NE(config, nullptr);
    // Exactly one problem: the fields that the text leaves out are not reported, only the one with
    // a bad value.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].ToString().find("StaminaPanelCloseButtonShowingDelay"), std::string::npos)
        << problems[0].ToString();
    EXPECT_EQ(config->AdStaminaRewardCount, 8);
    // The rejected value leaves the default in place. Comparing with a fresh GameConfig keeps the
    // test valid when the default changes.
    EXPECT_FLOAT_EQ(config->StaminaPanelCloseButtonShowingDelay, GameConfig().StaminaPanelCloseButtonShowingDelay);
}

TEST(GameConfig, TheOneInUse) {
    {
        // Lives in an inner block so that this engine is gone before `next` is built.
        Engine engine;
        EXPECT_EQ(GameConfig::Current(), nullptr) << "a game starts without a configuration";
        auto remote = std::make_unique<GameConfig>();
        auto later = std::make_unique<GameConfig>();

        remote->OnLoadToMemory();  // loaded as a persistent asset: becomes the one in use
        EXPECT_EQ(GameConfig::Current(), remote.get());
        later->OnLoadToMemory();  // a second load does not replace it
        EXPECT_EQ(GameConfig::Current(), remote.get());
        // Releasing a configuration that is not in use leaves the current one alone.
        later->OnReleaseFromMemory();
        EXPECT_EQ(GameConfig::Current(), remote.get());

        GameConfig::SetCurrent(later.get());  // the start sequence's choice wins
        EXPECT_EQ(GameConfig::Current(), later.get());
        // Destroyed without a release while in use: Current() must turn null and not dangle.
        later.reset();
        EXPECT_EQ(GameConfig::Current(), nullptr) << "a configuration that went is not in use";

        GameConfig::SetCurrent(remote.get());
        // Here the object lives on; the release alone takes it out of use.
        remote->OnReleaseFromMemory();
        EXPECT_EQ(GameConfig::Current(), nullptr);
        GameConfig::SetCurrent(remote.get());  // still set when this game ends
    }
    Engine next;
    EXPECT_EQ(GameConfig::Current(), nullptr) << "the next game starts without one";
}

}  // namespace
}  // namespace tx
