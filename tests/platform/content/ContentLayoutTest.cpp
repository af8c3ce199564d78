/*
 * Checks how ContentLayout turns file paths into asset kinds, keys and names, and turns keys back
 * into files. One table drives the checks, so a row ties the kind, key and name of a file
 * together.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLayout.h"

namespace tx {
namespace {

struct FileCase {
    const char* path;
    // Empty for a file that is not an asset; a key and a name are expected even then.
    std::optional<AssetKind> kind;
    const char* key;
    const char* name;
};

TEST(ContentLayoutTest, KindKeyAndNameOfFiles) {
    // The key drops only a final .json, and the name drops the folders and a known ending: the
    // first row goes from StartPanel.template.json to StartPanel.template to StartPanel.
    // Assets/.png keeps its ending, as nothing else would be left.
    const FileCase cases[] = {
        {"Assets/UI/StartPanel.template.json", AssetKind::Template, "Assets/UI/StartPanel.template", "StartPanel"},
        {"Assets/Config/GameConfig.asset.json", AssetKind::DataAsset, "Assets/Config/GameConfig.asset", "GameConfig"},
        {"Assets/Sprites/btn.png", AssetKind::Sprite, "Assets/Sprites/btn.png", "btn"},
        {"Assets/Sprites/icon.svg", AssetKind::Sprite, "Assets/Sprites/icon.svg", "icon"},
        {"Assets/Audio/click.wav", AssetKind::AudioClip, "Assets/Audio/click.wav", "click"},
        {"Assets/Audio/music.ogg", AssetKind::AudioClip, "Assets/Audio/music.ogg", "music"},
        {"Assets/Text/notice.txt", AssetKind::Text, "Assets/Text/notice.txt", "notice"},
        {"Assets/Text/sheet.csv", AssetKind::Text, "Assets/Text/sheet.csv", "sheet"},
        {"Assets/Levels/1/Level.template.json", AssetKind::Template, "Assets/Levels/1/Level.template", "Level"},
        {"Assets/a.json", std::nullopt, "Assets/a", "a"},
        {"Assets/a.template", std::nullopt, "Assets/a.template", "a"},  // templates are JSON files
        {"Assets/a.png.json", std::nullopt, "Assets/a.png", "a"},       // pictures are not
        {"Assets/A.PNG", std::nullopt, "Assets/A.PNG", "A.PNG"},
        {"Assets/.png", std::nullopt, "Assets/.png", ".png"},
        {"Assets/readme.md", std::nullopt, "Assets/readme.md", "readme.md"},
        {"Other/btn.png", std::nullopt, "Other/btn.png", "btn"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ContentLayout::KindOfFile(c.path), c.kind);
        EXPECT_EQ(ContentLayout::KeyOfFile(c.path), c.key);
        EXPECT_EQ(ContentLayout::NameOfKey(c.key), c.name);
        // The way back holds only for assets: Assets/a.png.json has no kind, yet its key
        // Assets/a.png is that of a sprite file.
        if (c.kind) {
            EXPECT_EQ(ContentLayout::KindOfKey(c.key), c.kind);
            EXPECT_EQ(ContentLayout::FileOfKey("/c", c.key), std::filesystem::path("/c") / c.path);
        }
    }
}

}  // namespace
}  // namespace tx
