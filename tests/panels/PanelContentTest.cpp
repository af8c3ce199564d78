// The shipped panels are placed at start and kept: each template is a persistent record of the
// scene manager and goes under its root, and the game configuration loads with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "boot/GameTypes.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/TemplateAsset.h"

namespace tx {
namespace {

// Reads the content from the source tree, through a path defined by the build, so the test checks
// the files as they are shipped.
const std::filesystem::path kContent = std::filesystem::path(TANXUN_SOURCE_DIR) / "content";

TEST(PanelContent, EveryPanelIsAPersistentTemplateUnderItsRoot) {
    Engine engine;
    RegisterGameTypes();
    auto asset = DataAssetLoader::LoadFile(kContent / "Assets/Config/SceneInfoManager.asset.json");
    auto* manager = dynamic_cast<SceneInfoManager*>(asset.get());
    ASSERT_NE(manager, nullptr);

    // A key serves twice: as the record's key in the manager's list and, with .json added, as the
    // path of the template under the content folder.
    const std::map<std::string, TemplateRootType> panels = {
        {"Assets/UI/Panels/NoticePanel.template", TemplateRootType::PanelUi},
        {"Assets/UI/Panels/SettingPanel.template", TemplateRootType::PanelUi},
        {"Assets/UI/Panels/RealNamePanel.template", TemplateRootType::PanelUi},
        {"Assets/UI/Panels/LoadingPanel.template", TemplateRootType::PanelUi},
        {"Assets/UI/Panels/CustomLoadingPanel.template", TemplateRootType::Mask},  // over every panel
    };
    for (const auto& [key, root] : panels) {
        SCOPED_TRACE(key);
        const AssetData* record = nullptr;
        // Compares the whole key; without a match the pointer stays null and the assertion below
        // names the missing panel.
        for (const auto& r : manager->TemplateAssets)
            if (r->Key == key) record = r.get();
        ASSERT_NE(record, nullptr) << "no record: the panel would never be placed";
        EXPECT_TRUE(record->Persistent);
        GameObject* tree = TemplateLoader::LoadFile(kContent / (key + ".json"));
        ASSERT_NE(tree, nullptr);
        const TemplateAsset* placement = tree->GetComponent<TemplateAsset>();
        ASSERT_NE(placement, nullptr);
        // Persistence is stated in two places, the manager's record and the template's own
        // component, and both have to say so.
        EXPECT_TRUE(placement->Persistent) << "placed when loaded, not by a scene";
        EXPECT_EQ(placement->RootType, root);
        EXPECT_FALSE(tree->ActiveSelf()) << "panels start closed";
    }
    bool config = false;
    // One record has to match the key and be persistent at the same time; a matching record that
    // is not persistent leaves the result false.
    for (const auto& r : manager->DataAssets) config |= r->Key == "Assets/Config/GameConfig.asset" && r->Persistent;
    EXPECT_TRUE(config) << "the configuration loads at start until the boot object loads it";
}

}  // namespace
}  // namespace tx
