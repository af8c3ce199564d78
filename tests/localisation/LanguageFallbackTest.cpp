// The player's language: one sheet per language, a text missing or blank in the chosen
// language falls back to Simplified Chinese, only a text missing from every sheet shows its
// identifier; Unicode white space counts as blank; the choice is kept in the save.
#include <gtest/gtest.h>

#include "localisation/LanguageChoice.h"
#include "localisation/LocalisationTestSupport.h"
#include "localisation/MLSController.h"
#include "localisation/MLSID.h"
#include "platform/core/Engine.h"
#include "save/SaveHandler.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// Nothing is loaded until a test has written its files and called content.Load(). Each test keeps
// the controller in a local variable, and the static calls and MLSID answer from the controller
// that was initialised.
class LanguageFallbackTest : public ::testing::Test {
protected:
    // The rows cover the combinations that matter: a text in both languages, one blank in English
    // only, one blank in both, and one present in a single sheet for each language.
    void WriteSheets() {
        content.Write("Assets/Localisation/Zh.sheet.csv",
                      "ID,简体中文\nBoth,一\nBlankEn,二\nBlankAll,\"\xE3\x80\x80\"\nZhOnly,四\n");
        content.Write("Assets/Localisation/En.sheet.csv",
                      "ID,English\nBoth,one\nBlankEn,\"\xC2\xA0\xE2\x80\x83\"\nBlankAll,\" \"\nEnOnly,five\n");
        // The keys end in .asset although the files are called .sheet.csv. The controller is
        // written out here because it lists a picture folder for each of two languages, where
        // WriteController writes just one.
        content.Write("Assets/Localisation/MLSController.asset.json",
                      R"({"$type": "MLSController", "targetExcels": ["Assets/Localisation/Zh.asset",
                          "Assets/Localisation/En.asset"], "languageOrder": ["简体中文", "English"],
                          "multiLanguageSpriteFolder": ["zh", "en"]})");
    }
    Engine engine;
    test::SheetFolder content;
};

TEST_F(LanguageFallbackTest, EnglishFallsBackToChineseAndOnlyATextMissingEverywhereShowsItsIdentifier) {
    WriteSheets();
    struct Case {
        const char* id;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"Both", "one", "一"},
        {"BlankEn", "二", "二"},                     // U+00A0 U+2003 in English: blank
        {"ZhOnly", "四", "四"},                      // no English row
        {"EnOnly", "five", "ID-EnOnly"},             // an English text never stands in for Chinese
        {"BlankAll", "ID-BlankAll", "ID-BlankAll"},  // U+3000 in Chinese, a space in English
        {"Nowhere", "ID-Nowhere", "ID-Nowhere"},
    };
    // Each pass loads the same files into a new controller, and the previous one is gone by then,
    // since it lives inside the loop body. The log is captured from after the load, so it holds
    // Initialize and the lookups.
    for (SupportLanguageType language : {SupportLanguageType::English, SupportLanguageType::简体中文}) {
        const bool english = language == SupportLanguageType::English;
        SCOPED_TRACE(LanguageName(language));
        auto controller = content.Load();
        ASSERT_NE(controller, nullptr);
        test::LogCapture log;
        controller->Initialize(language);
        EXPECT_EQ(MLSController::CurrentLanguage(), language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(MLSID(c.id).ToLocalizeString(), english ? c.english : c.chinese);
        }
        // Both, BlankEn and BlankAll stand in both sheets and must not be reported as duplicates.
        // Texts that end up as identifiers are no errors either.
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 0) << "one sheet per language is no clash";
        EXPECT_TRUE(
            log.Contains(LogLevel::Info, std::string("language table: ") + std::string(LanguageName(language))));
    }
}

TEST_F(LanguageFallbackTest, ALanguageOutsideLanguageOrderIsLoggedAndChineseIsUsed) {
    content.Write("Assets/Localisation/Zh.sheet.csv", "ID,简体中文\nA,甲\n");
    // WriteController's default languageOrder holds Simplified Chinese alone, so English has no
    // place in it.
    content.WriteController("\"Assets/Localisation/Zh.asset\"");
    auto controller = content.Load();
    test::LogCapture log;
    controller->Initialize(SupportLanguageType::English);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the language English is not in languageOrder; 简体中文 is used"));
    // The current language itself changes to Chinese, not just the texts that are looked up.
    EXPECT_EQ(MLSController::CurrentLanguage(), SupportLanguageType::简体中文);
    EXPECT_EQ(MLSID("A").ToLocalizeString(), "甲");
}

TEST_F(LanguageFallbackTest, AFormatTextComesFromTheSheetElseTheBuiltInOne) {
    // The format {1:00} pads to two digits, so 1 and 5 give "1:05".
    EXPECT_EQ(MLSController::FormatText("Timer", "{0}:{1:00}", {FormatArg(1), FormatArg(5)}), "1:05")
        << "no controller yet";
    // Blank and Broken are two sheet texts that cannot serve as a format: one is only a space, the
    // other has a brace that is never closed. Missing, used below, has no row at all. All three
    // give the built-in "{0}!".
    content.Write("Assets/Localisation/Zh.sheet.csv", "ID,简体中文\nTimer,还剩{0}分{1:00}秒\nBroken,{0\nBlank,\" \"\n");
    content.WriteController("\"Assets/Localisation/Zh.asset\"");
    auto controller = content.Load();
    controller->Initialize();
    // The capture starts after Initialize, so the error expected for Broken must come from using
    // the text, not from building the table.
    test::LogCapture log;
    EXPECT_EQ(MLSController::FormatText("Timer", "{0}:{1:00}", {FormatArg(1), FormatArg(5)}), "还剩1分05秒");
    EXPECT_EQ(MLSController::FormatText("Blank", "{0}!", {FormatArg("a")}), "a!");
    EXPECT_EQ(MLSController::FormatText("Missing", "{0}!", {FormatArg("a")}), "a!");
    EXPECT_EQ(MLSController::FormatText("Broken", "{0}!", {FormatArg("a")}), "a!");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "language sheet text Broken \"{0\" cannot be used"));
}

// Bytes that do not decode as UTF-8 count as text, not as blank. The ideographic space and the
// letter a are separate literals because a hex escape takes in every hex digit that follows:
// "\x80a" would be read as one number too large for a char.
TEST(LanguageBlankText, UnicodeWhiteSpaceOnlyIsBlank) {
    struct Case {
        const char* text;
        bool blank;
    } cases[] = {
        {"", true},
        {" \t\r\n", true},
        {"\xE3\x80\x80", true},                          // U+3000 ideographic space
        {"\xC2\xA0", true},                              // U+00A0 no-break space
        {"\xE2\x80\x83\xE2\x80\xAF\xE2\x81\x9F", true},  // U+2003, U+202F, U+205F
        {"\xEF\xBB\xBF ", true},                         // U+FEFF and a space
        {"\xE3\x80\x80"
         "a",
         false},
        {"\xE2\x80\x8B", false},  // U+200B zero-width space is no white space
        {"\xE4\xB8\x80", false},  // 一
        {"\xFF", false},          // not UTF-8
        {"\xE3\x80", false},      // a cut sequence
    };
    for (const Case& c : cases) EXPECT_EQ(MLSController::IsBlankText(c.text), c.blank) << '"' << c.text << '"';
}

TEST(LanguageChoiceTest, TheChoiceIsKeptInTheSaveAndChineseIsTheDefault) {
    Engine engine;
    test::TempFolder folder;
    // The save folder is set before Initialize and lies in a temporary folder, so the first
    // Saved() below finds no earlier choice and gives the default.
    SaveHandler::SetSaveFolder((folder.Path() / "save").string());
    SaveHandler::Initialize();
    EXPECT_EQ(LanguageChoice::Saved(), SupportLanguageType::简体中文);
    LanguageChoice::Save(SupportLanguageType::English);
    EXPECT_EQ(LanguageChoice::Saved(), SupportLanguageType::English);
    {
        test::LogCapture log;
        // UNKNOWN is refused with an error, and the English saved before stays in place.
        LanguageChoice::Save(SupportLanguageType::UNKNOWN);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "UNKNOWN is no language to save"));
        EXPECT_EQ(LanguageChoice::Saved(), SupportLanguageType::English);
    }
    // Written straight into the save, because LanguageChoice::Save takes an enum value and could
    // not store such a name. Reading it gives Chinese and logs the name, rather than keeping the
    // English chosen earlier.
    SaveHandler::SetSystemData<std::string>(LanguageChoice::kSaveKey, "Klingon", true);
    test::LogCapture log;
    EXPECT_EQ(LanguageChoice::Saved(), SupportLanguageType::简体中文);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the language \"Klingon\" is not one the game knows"));
}

}  // namespace
}  // namespace tx
