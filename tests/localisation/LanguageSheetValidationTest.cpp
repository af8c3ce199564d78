/*
 * Runs the content validator and the packer over small folders with deliberate faults in their
 * language sheets and checks the messages, down to file, line and column. Each test writes its
 * files through SheetFolder, which also registers the localisation types, then collects the
 * problems as text and searches them for the expected parts. Two tests go on to the packer, where
 * a fault must make the pack fail. The last test turns to the shipped content instead: it must
 * give no problem at all, and its sheets must fill a working controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "boot/GameTypes.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MLSID.h"
#include "tools/content/ContentPacker.h"
#include "platform/content/ContentValidator.h"
#include "platform/core/Engine.h"

namespace tx {
namespace {

// Turns every problem into its printed form, so the tests check the same text a person would read.
std::vector<std::string> Lines(const std::filesystem::path& folder) {
    std::vector<std::string> lines;
    for (const ContentProblem& p : ValidateContent(folder)) lines.push_back(p.ToString());
    return lines;
}

// Matches a part anywhere in a line, so neither the order of the problems nor additional ones
// disturb a check.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Puts all found problems into the failure message, which shows what was reported in place of the
// expected line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

TEST(LanguageSheetValidation, SheetFaultsAreReportedWithFileAndLine) {
    test::SheetFolder content;
    content.Write("Assets/Localisation/A.sheet.csv",
                  "ID,简体中文\nOne,一\nOne,又一\nTwo,二,多\nBad,\"三\"x\nUtf,\xFF\nShared,甲\n");
    content.Write("Assets/Localisation/B.sheet.csv", "ID,English\nShared,乙\n");
    content.Write("Assets/Localisation/Remote/R.sheet.csv", "ID,简体中文\nShared,丙\nRemote,远\n");
    content.Write("Assets/Localisation/Remote/Sheets.asset.json",
                  R"({"$type": "MLSController_Remote", "targetExcels": ["Assets/Localisation/Remote/R.asset"]})");
    content.WriteController("\"Assets/Localisation/A.asset\", \"Assets/Localisation/B.asset\"", "\"简体中文\"",
                            ", \"remoteAssets\": [{\"key\": \"Assets/Localisation/Remote/Sheets.asset\"}]");
    const auto lines = Lines(content.Path());

    const char* expected[] = {
        "Assets/Localisation/A.sheet.csv:3:1: identifier \"One\" is already a row of this sheet (line 2)",
        "Assets/Localisation/A.sheet.csv:4: the row has 3 cells; the header has 2",
        "Assets/Localisation/A.sheet.csv:5:8: text after the closing quote",
        "Assets/Localisation/A.sheet.csv:6:5: the text is not UTF-8 here",
        "Assets/Localisation/B.sheet.csv:1: the header's language \"English\" is not in languageOrder of "
        "Assets/Localisation/MLSController.asset.json (简体中文)",
        "Assets/Localisation/Remote/R.sheet.csv:2: identifier \"Shared\" (简体中文) is also a row of "
        "Assets/Localisation/A.sheet.csv (line 7)",
    };
    for (const char* e : expected) EXPECT_TRUE(Has(lines, e)) << e << "\n--- found:\n" << Joined(lines);
    // The row Remote is sound and must not be reported. The quotes in the search matter, because
    // the folder name Remote occurs in the path of the expected clash.
    EXPECT_FALSE(Has(lines, "\"Remote\""));
}

// One sheet per language is the usual shape: the same identifier in the Chinese and the English
// sheet is no fault, the same identifier twice for one language is, naming both files.
TEST(LanguageSheetValidation, IdentifiersClashOnlyWithinOneLanguage) {
    test::SheetFolder content;
    content.Write("Assets/Localisation/A.sheet.csv", "ID,简体中文\nOne,一\nTwo,二\n");
    content.Write("Assets/Localisation/B.sheet.csv", "ID,English\nOne,one\nTwo,two\n");
    content.Write("Assets/Localisation/C.sheet.csv", "ID,English,简体中文\nThree,three,三\nTwo,two,二\n");
    content.Write("Assets/Localisation/E.sheet.csv", "ID,English\nThree,three\nEnglishOnly,only\n");
    content.Write(
        "Assets/Localisation/MLSController.asset.json",
        R"({"$type": "MLSController", "targetExcels": ["Assets/Localisation/A.asset", "Assets/Localisation/B.asset",
            "Assets/Localisation/C.asset", "Assets/Localisation/E.asset"],
            "languageOrder": ["简体中文", "English"], "multiLanguageSpriteFolder": ["a", "b"]})");
    const auto lines = Lines(content.Path());
    EXPECT_TRUE(Has(lines,
                    "Assets/Localisation/C.sheet.csv:3: identifier \"Two\" (English) is also a row of "
                    "Assets/Localisation/B.sheet.csv (line 3)"))
        << Joined(lines);
    EXPECT_TRUE(Has(lines,
                    "Assets/Localisation/C.sheet.csv:3: identifier \"Two\" (简体中文) is also a row of "
                    "Assets/Localisation/A.sheet.csv (line 3)"))
        << Joined(lines);
    // An English text needs a Chinese row somewhere, not necessarily in its own sheet: One has its
    // Chinese text in A and is not reported, while EnglishOnly has none in any sheet.
    EXPECT_TRUE(Has(lines, "Assets/Localisation/E.sheet.csv:3: identifier \"EnglishOnly\" has no 简体中文 row"))
        << Joined(lines);
    EXPECT_FALSE(Has(lines, "\"One\"")) << Joined(lines);
    EXPECT_TRUE(Has(lines,
                    "E.sheet.csv:2: identifier \"Three\" (English) is also a row of "
                    "Assets/Localisation/C.sheet.csv (line 2)"))
        << Joined(lines);
}

TEST(LanguageSheetValidation, ControllerSettingsAreChecked) {
    test::SheetFolder content;
    // The header UNKNOWN matches the languageOrder below, so what is looked for here are faults of
    // the controller and not of the sheet.
    content.Write("Assets/Localisation/A.sheet.csv", "ID,UNKNOWN\nOne,一\n");
    content.Write(
        "Assets/Localisation/MLSController.asset.json",
        R"({"$type": "MLSController", "targetExcels": ["Assets/Localisation/A.asset", "Assets/Localisation/None.asset"],
                      "languageOrder": ["UNKNOWN"], "multiLanguageSpriteFolder": []})");
    const auto lines = Lines(content.Path());
    EXPECT_TRUE(Has(lines, "MLSController.asset.json: languageOrder: does not hold 简体中文")) << Joined(lines);
    EXPECT_TRUE(Has(lines, "multiLanguageSpriteFolder: has 0 folders for 1 languages")) << Joined(lines);
    EXPECT_TRUE(Has(lines, "Assets/Localisation/None.asset")) << Joined(lines);  // a key naming no sheet
}

TEST(LanguageSheetValidation, ASheetAndAnAssetGivingTheSameKeyClash) {
    test::SheetFolder content;
    content.Write("Assets/Localisation/A.sheet.csv", "ID,简体中文\nOne,一\n");
    // A.sheet.csv gives the key A.asset, and A.asset.json gives the same key, so a lookup by key
    // would be ambiguous.
    content.Write("Assets/Localisation/A.asset.json", R"({"$type": "ExcelFileData", "sheets": []})");
    const auto lines = Lines(content.Path());
    EXPECT_TRUE(
        Has(lines, "gives the key \"Assets/Localisation/A.asset\", which Assets/Localisation/A.asset.json gives too"))
        << Joined(lines);
    std::ostringstream log;
    test::TempFolder out;
    // The packer must refuse the clash too, and its log must name the key.
    EXPECT_FALSE(ContentPacker::Pack(content.Path(), out.Path(), log).Ok());
    EXPECT_NE(log.str().find("gives the key \"Assets/Localisation/A.asset\""), std::string::npos) << log.str();
}

TEST(LanguageSheetValidation, AFaultySheetStopsThePackNamingFileAndLine) {
    test::SheetFolder content;
    content.Write("Assets/Localisation/A.sheet.csv", "ID,简体中文\nOne,一\nTwo\n");
    std::ostringstream log;
    test::TempFolder out;
    const PackReport report = ContentPacker::Pack(content.Path(), out.Path(), log);
    EXPECT_FALSE(report.Ok());
    EXPECT_NE(log.str().find("Assets/Localisation/A.sheet.csv:3: the row has 1 cell; the header has 2"),
              std::string::npos)
        << log.str();
    // A failed pack must leave no catalogue in the output folder.
    EXPECT_FALSE(std::filesystem::exists(out.Path() / ContentPacker::kCatalogueFileName));
}

TEST(LanguageSheetValidation, TheShippedSheetsValidateAndFillTheTable) {
    // Needed before the validation, since the shipped content holds more than localisation assets
    // and this test makes no SheetFolder to register types.
    RegisterGameTypes();
    const std::filesystem::path shipped = std::filesystem::path(TANXUN_SOURCE_DIR) / "content";
    const auto lines = Lines(shipped);
    EXPECT_TRUE(lines.empty()) << Joined(lines);

    Engine engine;
    auto controller = MLSController::FromContent(shipped);
    ASSERT_NE(controller, nullptr);
    controller->Initialize();
    EXPECT_EQ(MLSID("Common_Confirm").ToLocalizeString(), "确定");
    EXPECT_EQ(MLSID("Start_UpdateFailed").ToLocalizeString(), "资源更新失败，请检查网络后重试。");
    EXPECT_NE(MLSID("Start_Notice").ToLocalizeString().find('\n'), std::string::npos);  // a cell over two lines
    // A sheet is named by its key ending in .asset, not by its file name.
    EXPECT_EQ(controller->SheetOf("Level_Next"), "Assets/Localisation/Strings.asset");
}

}  // namespace
}  // namespace tx
