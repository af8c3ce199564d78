/*
 * Loads data assets from JSON text or from a file and checks the objects built, the references
 * between them and the problems reported. The fixture's Load collects problems in a member that
 * the tests read afterwards; without such a list the loader writes them to the log. References are
 * names looked up among the assets of the same file, its outermost asset included. The types must
 * be registered before loading, which SetUp does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentTestTypes.h"
#include "platform/content/DataAssetLoader.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

using test::TestScene;
using test::TestSceneList;

class DataAssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterContentTestTypes(); }
    // Clears the list first, so problems holds those of the last call only. name becomes the name
    // of the file's own asset, which references can use.
    std::unique_ptr<DataAsset> Load(const std::string& json, const std::string& name = "Scenes") {
        problems.clear();
        return DataAssetLoader::Load(json, "Assets/Scenes/Scenes.asset", name, &problems);
    }
    std::string Problems() const {
        std::string all;
        for (const auto& p : problems) all += p.ToString() + "\n";
        return all;
    }
    std::vector<ContentProblem> problems;
};

TEST_F(DataAssetLoaderTest, BuildsTheTypeNamedAndTheAssetsItOwns) {
    // Main refers to Level and Shop, which come later in the file, so these references cannot be
    // settled while Main is being read. Level and Shop leave out $type, and the element type of
    // scenes decides.
    auto asset = Load(R"({
      "$type": "TestSceneList",
      "first": "Level",
      "config": "Assets/Config/GameConfig.asset",
      "scenes": [
        {"$type": "TestScene", "$name": "Main", "childKeys": ["Assets/UI/Start.template"], "related": ["Level", "Shop"]},
        {"$name": "Level", "back": "Main", "state": "Loaded"},
        {"$name": "Shop", "back": null, "related": ["Shop"]}
      ],
      "shapes": [{"$type": "TestSquare", "side": 2}, {"$type": "TestCircle", "radius": 1}]
    })");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(problems.empty()) << Problems();
    auto* list = dynamic_cast<TestSceneList*>(asset.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Name(), "Scenes");
    EXPECT_EQ(list->config.key, "Assets/Config/GameConfig.asset");
    ASSERT_EQ(list->scenes.size(), 3u);
    // Plain pointers to assets the list owns, usable only while asset lives. The checks compare
    // addresses, so a copy with the same name would not pass.
    TestScene* main = list->scenes[0].get();
    TestScene* level = list->scenes[1].get();
    TestScene* shop = list->scenes[2].get();
    EXPECT_EQ(main->Name(), "Main");
    EXPECT_EQ(level->Name(), "Level");
    EXPECT_EQ(main->childKeys, (std::vector<std::string>{"Assets/UI/Start.template"}));
    ASSERT_EQ(main->related.size(), 2u);
    EXPECT_EQ(main->related[0].Get(), level);
    EXPECT_EQ(main->related[1].Get(), shop);
    EXPECT_EQ(level->back.Get(), main);
    EXPECT_EQ(level->state, test::SceneState::Loaded);
    EXPECT_EQ(shop->back.Get(), nullptr);
    EXPECT_EQ(shop->related[0].Get(), shop);
    EXPECT_EQ(list->first.Get(), level);
    ASSERT_EQ(list->shapes.size(), 2u);
    EXPECT_FLOAT_EQ(list->shapes[0]->Area(), 4);
    EXPECT_NE(dynamic_cast<test::Circle*>(list->shapes[1].get()), nullptr);
}

TEST_F(DataAssetLoaderTest, TheFilesOwnAssetGoesByTheAssetName) {
    // The name argument makes the outermost asset "Home", so back and related point to the asset
    // that holds them.
    auto asset = Load(R"({"$type": "TestScene", "back": "Home", "related": ["Home"]})", "Home");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(problems.empty()) << Problems();
    auto* scene = dynamic_cast<TestScene*>(asset.get());
    EXPECT_EQ(scene->back.Get(), scene);
}

// label becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. path is the place inside the file, empty when the file as a whole is at fault, and
// message is a part of the expected text.
struct BadCase {
    const char* label;
    const char* json;
    const char* path;
    const char* message;
};

// WithParamInterface adds GetParam to the existing fixture, so Load and the type registration are
// shared with the plain tests.
class DataAssetProblemTest : public DataAssetLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DataAssetProblemTest, NamesThePlaceAndTheFault) {
    const BadCase& c = GetParam();
    Load(c.json);
    // Exactly one: a single fault must not set off further reports.
    ASSERT_EQ(problems.size(), 1u) << Problems();
    EXPECT_EQ(problems[0].file, "Assets/Scenes/Scenes.asset");
    EXPECT_EQ(problems[0].path, c.path) << Problems();
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << Problems();
}

// wrong_kind_name relies on Load's default name: "Scenes" is then the outermost asset, so the name
// is found but its type does not fit first. own_name is a fault because that asset is already
// named by the name argument.
const BadCase BadCases[] = {
    {"no_type", R"({"scenes": []})", "", "a data asset needs \"$type\""},
    {"unknown_type", R"({"$type": "TestSceneLsit"})", "$type",
     "unknown data asset type \"TestSceneLsit\" (did you mean \"TestSceneList\"?)"},
    {"component_type", R"({"$type": "TestProbe"})", "$type", "is a component type, not a data asset type"},
    {"dangling_name", R"({"$type": "TestSceneList", "scenes": [{"$name": "Main"}, {"$name": "B", "back": "Mian"}]})",
     "scenes[1].back", "no TestScene named \"Mian\" in this file (did you mean \"Main\"?)"},
    {"wrong_kind_name", R"({"$type": "TestSceneList", "first": "Scenes"})", "first",
     "\"Scenes\" is a TestSceneList, not a TestScene"},
    {"duplicate_name", R"({"$type": "TestSceneList", "scenes": [{"$name": "A"}, {"$name": "A"}]})", "scenes[1].$name",
     "another data asset of this file is named \"A\" (scenes[0])"},
    {"name_on_record", R"({"$type": "TestSceneList", "shapes": [{"$type": "TestCircle", "$name": "c"}]})",
     "shapes[0].$name", "only data assets have a \"$name\""},
    {"own_name", R"({"$type": "TestSceneList", "$name": "Other"})", "$name", "leave out \"$name\""},
    {"object_ref_outside_template", R"({"$type": "TestSceneList", "scenes": [{"$type": "TestProbe"}]})",
     "scenes[0].$type", "a TestProbe is not a TestScene"},
    {"ref_not_text", R"({"$type": "TestSceneList", "first": 3})", "first",
     "expected the name of a TestScene in this file"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataAssetProblemTest, ::testing::ValuesIn(BadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

TEST_F(DataAssetLoaderTest, ProblemsGoToTheLogWhenNotCollected) {
    test::LogCapture log({LogLevel::Error});
    // A wrong value costs only its own field: lives stays 0 while title is still read. Broken JSON
    // gives no asset at all; for the lone brace further down, 1:2 is the place just after it.
    auto asset = DataAssetLoader::Load(R"({"$type": "TestConfig", "lives": "many", "title": "探寻"})", "Assets/C.asset",
                                       "C");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(dynamic_cast<test::TestConfig*>(asset.get())->title, "探寻");
    EXPECT_EQ(dynamic_cast<test::TestConfig*>(asset.get())->lives, 0);
    EXPECT_TRUE(log.Contains("Assets/C.asset: lives: expected a whole number"));
    EXPECT_EQ(DataAssetLoader::Load("{", "Assets/D.asset", "D"), nullptr);
    EXPECT_TRUE(log.Contains("Assets/D.asset:1:2: bad JSON"));
}

TEST_F(DataAssetLoaderTest, LoadsFromAFileNamedAfterIt) {
    // No name is passed, so it comes from the file name without .asset.json.
    auto asset = DataAssetLoader::LoadFile(std::string(TANXUN_SOURCE_DIR) +
                                               "/tests/fixtures/content/clean/Assets/Config/GameConfig.asset.json",
                                           &problems);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(problems.empty()) << Problems();
    EXPECT_EQ(asset->Name(), "GameConfig");
    auto* config = dynamic_cast<test::TestConfig*>(asset.get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->lives, 5);
    ASSERT_EQ(config->stats.size(), 1u);
    EXPECT_EQ(config->stats[0].count, 30);
}

}  // namespace
}  // namespace tx
