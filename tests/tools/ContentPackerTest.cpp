/*
 * Tests the packer against a fixture folder, and the bundle and catalogue readers against damaged
 * input. The packer tests write to temporary folders and read the result back through Catalogue
 * and BundleFile, so writer and readers are checked together. Bad input shows itself in three
 * ways: the packer returns a report that is not Ok and writes the reason to the log,
 * BundleFile::Open throws runtime_error, and Catalogue::Parse throws invalid_argument. The
 * table-driven failure tests look for a part of the message, which is the wording to keep when
 * messages change.
 */
#include "tools/content/ContentPacker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/assets/AssetTestSupport.h"
#include "platform/assets/BundleFile.h"
#include "platform/assets/Catalogue.h"
#include "platform/assets/Sha256.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using test::FixtureContent;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// "test" is only the source name that parse errors carry. A catalogue that does not parse throws
// out of here and fails the calling test.
Catalogue ReadCatalogue(const fs::path& folder) {
    const auto bytes = ReadFile(folder / ContentPacker::kCatalogueFileName);
    return Catalogue::Parse(std::string(bytes.begin(), bytes.end()), "test");
}

// Goes both ways: the table must list every asset of the fixture, and each listed one is followed
// from the catalogue to its bundle and its bytes. A file added to the fixture's Assets folder
// needs a row here.
TEST(ContentPackerTest, PacksEveryAssetIntoItsBundleWithKeysKindsAndSizes) {
    TempFolder out;
    test::PackInto(FixtureContent(), out.Path());
    const Catalogue catalogue = ReadCatalogue(out.Path());

    struct Expected {
        const char* key;
        AssetKind kind;
        const char* bundle;
        const char* file;  // below the fixture content
    };
    const Expected expected[] = {
        {"Assets/Config/GameConfig.asset", AssetKind::DataAsset, "Config", "Assets/Config/GameConfig.asset.json"},
        {"Assets/Levels/Level01/Main.template", AssetKind::Template, "Levels/Level01",
         "Assets/Levels/Level01/Main.template.json"},
        {"Assets/Levels/Level01/Thumb.png", AssetKind::Sprite, "Levels/Level01", "Assets/Levels/Level01/Thumb.png"},
        {"Assets/Levels/Level02/Main.template", AssetKind::Template, "Levels/Level02",
         "Assets/Levels/Level02/Main.template.json"},
        {"Assets/Sounds/Click.wav", AssetKind::AudioClip, "Sounds", "Assets/Sounds/Click.wav"},
        {"Assets/Sounds/Theme.ogg", AssetKind::AudioClip, "Sounds", "Assets/Sounds/Theme.ogg"},
        {"Assets/Text/Notes.txt", AssetKind::Text, "Text", "Assets/Text/Notes.txt"},
        {"Assets/Text/Table.csv", AssetKind::Text, "Text", "Assets/Text/Table.csv"},
        {"Assets/UI/Icon.svg", AssetKind::Sprite, "UI", "Assets/UI/Icon.svg"},
        {"Assets/UI/Logo.png", AssetKind::Sprite, "UI", "Assets/UI/Logo.png"},
        {"Assets/UI/StartPanel.template", AssetKind::Template, "UI", "Assets/UI/StartPanel.template.json"},
    };
    // The loop looks only at listed keys, so this count is what catches an extra asset.
    ASSERT_EQ(catalogue.Assets().size(), std::size(expected));  // README.txt outside Assets/ is no asset
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.key);
        const CatalogueAsset* asset = catalogue.FindAsset(e.key);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->kind, e.kind);
        EXPECT_EQ(asset->bundle, e.bundle);
        EXPECT_EQ(asset->size, static_cast<std::int64_t>(fs::file_size(FixtureContent() / e.file)));

        // The bundle holds the file's own bytes under the key.
        const CatalogueBundle* bundle = catalogue.FindBundle(e.bundle);
        ASSERT_NE(bundle, nullptr);
        const BundleFile file = BundleFile::Open(out.Path() / bundle->file);
        const BundleEntry* entry = file.Find(e.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, e.kind);
        EXPECT_EQ(file.Read(*entry), ReadFile(FixtureContent() / e.file));
    }

    std::vector<std::string> names;
    for (const CatalogueBundle& bundle : catalogue.Bundles()) {
        names.push_back(bundle.name);
        // Size and digest are taken from the bundle file on disk, so a catalogue describing other
        // bytes than those written would fail.
        EXPECT_EQ(bundle.size, static_cast<std::int64_t>(fs::file_size(out.Path() / bundle.file))) << bundle.name;
        EXPECT_EQ(bundle.sha256, Sha256::HexOfFile(out.Path() / bundle.file)) << bundle.name;
    }
    // Compared as a list, so the order of the bundles counts too, not just the set of names.
    EXPECT_EQ(names, (std::vector<std::string>{"Config", "Levels/Level01", "Levels/Level02", "Sounds", "Text", "UI"}));
    // The slash of a nested bundle name becomes a dash, so the bundle file lies directly in the
    // output folder.
    EXPECT_EQ(catalogue.FindBundle("Levels/Level01")->file, "Levels-Level01.bundle");
}

// The steps build on each other: `first` is packed, packed again unchanged, then after an edit and
// after a removal, and each report counts against what the step before left there.
TEST(ContentPackerTest, SameInputGivesSameBytesAndRewritesOnlyWhatChanged) {
    TempFolder content, first, second;
    fs::copy(FixtureContent(), content.Path(), fs::copy_options::recursive);
    test::PackInto(content.Path(), first.Path());
    test::PackInto(content.Path(), second.Path());
    for (const auto& entry : fs::directory_iterator(first.Path()))
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(second.Path() / entry.path().filename())) << entry.path().filename();

    // Packing again into the same folder writes nothing.
    std::ostringstream log;
    PackReport again = ContentPacker::Pack(content.Path(), first.Path(), log);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.filesWritten, 0u);
    EXPECT_EQ(again.filesUnchanged, 7u);  // six bundles and the catalogue

    // One changed text: its bundle and the catalogue, nothing else.
    WriteFile(content.Path() / "Assets/Text/Notes.txt", "changed");
    // A rewrite with the same bytes would leave the content alike, so the file time is compared as
    // well.
    const auto uiBefore = fs::last_write_time(first.Path() / "UI.bundle");
    PackReport changed = ContentPacker::Pack(content.Path(), first.Path(), log);
    ASSERT_TRUE(changed.Ok());
    // The Text bundle has new bytes, and the catalogue records its size and digest, so both must
    // be written.
    EXPECT_EQ(changed.filesWritten, 2u);
    EXPECT_EQ(fs::last_write_time(first.Path() / "UI.bundle"), uiBefore);
    EXPECT_EQ(ReadCatalogue(first.Path()).FindAsset("Assets/Text/Notes.txt")->size, 7);

    // A level folder that went away takes its bundle file with it.
    fs::remove_all(content.Path() / "Assets/Levels/Level02");
    PackReport removed = ContentPacker::Pack(content.Path(), first.Path(), log);
    ASSERT_TRUE(removed.Ok());
    EXPECT_EQ(removed.filesRemoved, 1u);
    EXPECT_FALSE(fs::exists(first.Path() / "Levels-Level02.bundle"));
    EXPECT_EQ(ReadCatalogue(first.Path()).FindBundle("Levels/Level02"), nullptr);
}

// Each case adds one bad file to a good copy of the fixture, so the refusal can only come from
// that file.
TEST(ContentPackerTest, BadContentStopsThePackBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* file;  // added to a copy of the fixture
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"unknown kind", "Assets/UI/Readme.md", "x", "Assets/UI/Readme.md: not a known asset file"},
        {"plain json", "Assets/UI/Data.json", "{}", "must end in .template.json or .asset.json"},
        {"broken template", "Assets/UI/Broken.template.json",
         "{ \"name\": ", "Assets/UI/Broken.template.json: not valid JSON"},
        {"folder a bundle cannot be named after", "Assets/My Sounds/A.wav", "x", "bundle \"My Sounds\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder content, out;
        fs::copy(FixtureContent(), content.Path(), fs::copy_options::recursive);
        WriteFile(content.Path() / c.file, c.text);
        std::ostringstream log;
        const PackReport report = ContentPacker::Pack(content.Path(), out.Path(), log);
        EXPECT_FALSE(report.Ok());
        EXPECT_NE(log.str().find(c.message), std::string::npos) << log.str();
        EXPECT_FALSE(fs::exists(out.Path() / ContentPacker::kCatalogueFileName));
        // In the last case the UI folder is sound, so a missing UI.bundle shows that one bad
        // bundle holds back the others too.
        EXPECT_FALSE(fs::exists(out.Path() / "UI.bundle"));
    }

    // An empty source folder is an error, not a pack with no bundles.
    TempFolder empty, out;
    std::ostringstream log;
    EXPECT_FALSE(ContentPacker::Pack(empty.Path(), out.Path(), log).Ok());
    EXPECT_NE(log.str().find("no such folder"), std::string::npos) << log.str();
}

TEST(BundleFileTest, DamagedFilesAreRefusedWithTheFileNamed) {
    const std::vector<std::uint8_t> good = BundleFile::Encode(
        {{"Assets/A.txt", AssetKind::Text, {'a', 'b', 'c'}}, {"Assets/B.txt", AssetKind::Text, {'d'}}});
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    };
    // The offsets follow the layout Encode writes: the version at byte 8, the entry count ending
    // at byte 15, where 0x7F makes it huge, and the index from byte 16. The first entry there has
    // a 4-byte key length and the 12 characters of Assets/A.txt, so its kind is byte 32. A change
    // of layout or of the first key moves these.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "the file ends inside the header"},
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "not a bundle file"},
        {"newer version", [](auto& b) { b[8] = 9; }, "format version 9 is not supported"},
        {"cut inside the index", [](auto& b) { b.resize(60); }, "the file ends inside the index"},
        {"cut inside the data", [](auto& b) { b.pop_back(); }, "lies outside the file"},
        {"huge entry count", [](auto& b) { b[15] = 0x7F; }, "does not fit the file"},
        {"unknown kind", [](auto& b) { b[16 + 4 + 12] = 42; }, "unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        const fs::path path = folder.Path() / "Damaged.bundle";
        WriteFile(path, std::string(bytes.begin(), bytes.end()));
        try {
            BundleFile::Open(path);
            // Reached only when Open did not throw; an exception of another type passes the catch
            // and fails the test too.
            ADD_FAILURE() << "opened a damaged bundle";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    TempFolder folder;
    WriteFile(folder.Path() / "Good.bundle", std::string(good.begin(), good.end()));
    // The undamaged bytes must open, which shows that the refusals above come from the damage and
    // not from the encoding.
    const BundleFile bundle = BundleFile::Open(folder.Path() / "Good.bundle");
    ASSERT_EQ(bundle.Entries().size(), 2u);
    EXPECT_EQ(bundle.Read(*bundle.Find("Assets/B.txt")), (std::vector<std::uint8_t>{'d'}));
    EXPECT_EQ(bundle.Find("Assets/C.txt"), nullptr);
}

TEST(CatalogueTest, MalformedCataloguesNameTheSourceAndTheEntry) {
    // 64 hex digits, the length of a SHA-256 in text. Parse is given only text, so no file has to
    // match it.
    const std::string sha(64, 'a');
    const std::string bundle = R"({"name": "UI", "file": "UI.bundle", "size": 10, "sha256": ")" + sha + R"("})";
    // Wraps the two lists in a valid outer object, so a case need spell out only the part that is
    // wrong.
    auto make = [](const std::string& bundles, const std::string& assets, const std::string& version = "1") {
        return R"({"format": "tanxun-catalogue", "version": )" + version + R"(, "bundles": [)" + bundles +
               R"(], "assets": [)" + assets + "]}";
    };
    const std::string asset = R"({"key": "Assets/UI/A.png", "kind": "Sprite", "bundle": "UI", "size": 3})";
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Bundle cases pass no assets, so the error cannot come from an asset that names the bundle.
    // Numbers in brackets, as in bundles[0], count from 0.
    const Case cases[] = {
        {"not json", "{", "not valid JSON"},
        {"other format", R"({"format": "x", "version": 1, "bundles": [], "assets": []})", "\"format\" must be"},
        {"newer version", make(bundle, asset, "2"), "version 2 is not supported"},
        {"unknown kind", make(bundle, R"({"key": "K", "kind": "Mesh", "bundle": "UI", "size": 3})"),
         "assets[0] (\"K\"): unknown kind"},
        {"missing bundle", make(bundle, R"({"key": "K", "kind": "Text", "bundle": "Nope", "size": 3})"),
         "no bundle named \"Nope\""},
        {"duplicate key", make(bundle, asset + "," + asset), "listed twice"},
        {"path in a file name",
         make(R"({"name": "UI", "file": "../../evil", "size": 1, "sha256": ")" + sha + R"("})", ""), "is not allowed"},
        {"bad digest", make(R"({"name": "UI", "file": "UI.bundle", "size": 1, "sha256": "xyz"})", ""),
         "sha256 must be"},
        {"negative size", make(R"({"name": "UI", "file": "UI.bundle", "size": -1, "sha256": ")" + sha + R"("})", ""),
         "bundles[0].size: expected a byte count"},
        {"missing field", make(R"({"name": "UI", "size": 1, "sha256": ")" + sha + R"("})", ""),
         "bundles[0]: missing \"file\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The address is a label here: the text comes first, and the messages must repeat the
            // label.
            Catalogue::Parse(c.text, "http://host/catalogue.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("catalogue http://host/catalogue.json: "), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    const Catalogue good = Catalogue::Parse(make(bundle, asset), "x");
    // Compares two written forms, not the hand-made input, whose spacing and field order the
    // writer need not keep.
    EXPECT_EQ(Catalogue::Parse(good.ToJson(), "again").ToJson(), good.ToJson());
}

}  // namespace
}  // namespace tx
