/*
 * Tests how MLSController builds its text table from local sheets, answers lookups, merges remote
 * bundles and finds pictures for a language. A test writes sheet files, loads a controller from
 * the folder and calls Initialize before it asks for texts. The remote and picture tests replace
 * the asset backend with a fake whose entries arrive only as the engine is stepped and which
 * counts loads and releases by key. That lets them check the order of arrival, that nothing is
 * loaded twice, and that a failed merge can be tried again.
 */
#include "localisation/MLSController.h"

#include <gtest/gtest.h>

#include "localisation/LocalisationTestSupport.h"
#include "localisation/MLSID.h"
#include "platform/core/Engine.h"
#include "scenes/SceneTestSupport.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

// The engine is needed by the tests that step frames; the content folder starts empty for every
// test, because gtest builds a new fixture each time.
class MLSControllerTest : public ::testing::Test {
protected:
    Engine engine;
    test::SheetFolder content;
};

TEST_F(MLSControllerTest, InitializeBuildsTheTableFromEverySheetInOrderAndFixesTheLanguage) {
    // Before Initialize no language is set. This also shows that nothing is left over from a
    // controller of an earlier test.
    EXPECT_EQ(MLSController::CurrentLanguage(), SupportLanguageType::UNKNOWN);
    // Inside a quoted cell a doubled quote stands for one quote. Of the three quotes at the end of
    // the row Quote, two give the closing quote of the text and the last one ends the cell.
    content.Write("Assets/Localisation/A.sheet.csv",
                  "ID,UNKNOWN,简体中文\nStart,Start,开始\nQuote,x,\"他说：\"\"好\"\"\"\n");
    // This sheet ends its lines with CR LF; the exact comparison with 结束 below fails if the CR
    // stays in the last cell.
    content.Write("Assets/Localisation/B.sheet.csv", "ID,UNKNOWN,简体中文\r\nEnd,End,结束\r\n");
    // Chinese is second in languageOrder, so Start must give 开始 from the second text column and
    // not "Start" from the first.
    content.WriteController("\"Assets/Localisation/A.asset\", \"Assets/Localisation/B.asset\"",
                            "\"UNKNOWN\", \"简体中文\"");
    auto controller = content.Load();
    ASSERT_NE(controller, nullptr);
    controller->Initialize();

    EXPECT_EQ(MLSController::Instance(), controller.get());
    EXPECT_EQ(MLSController::CurrentLanguage(), SupportLanguageType::简体中文);
    EXPECT_FLOAT_EQ(MLSController::DoTextSpeed(), 8.0f);
    // The column is the position of the current language in languageOrder.
    EXPECT_EQ(controller->GetString("Start"), "开始");
    EXPECT_EQ(controller->GetString("Quote"), "他说：\"好\"");
    EXPECT_EQ(controller->GetString("End"), "结束");
    EXPECT_EQ(controller->SheetOf("End"), "Assets/Localisation/B.asset");
    // Two rows from A and one from B; the header rows are not counted.
    EXPECT_EQ(controller->Count(), 3u);
    EXPECT_EQ(MLSID("End").ToLocalizeString(), "结束");
    EXPECT_FALSE(MLSController::IsInitFinished());  // only the remote merge finishes it
}

TEST_F(MLSControllerTest, MissingOrBlankTextsShowTheirIdentifierAndAreLoggedOnceWithTheSheet) {
    // Empty has nothing after its comma and Blank has two spaces in quotes. Both must be treated
    // as having no text.
    content.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nEmpty,\nBlank,\"  \"\nFull,有\n");
    content.WriteController("\"Assets/Localisation/S.asset\"");
    auto controller = content.Load();
    controller->Initialize();
    test::LogCapture log({LogLevel::Warning});

    // GetString gives an empty string both for an identifier without a row and for an empty cell.
    // The "ID-" form appears only through MLSID and GetLocalizedString.
    EXPECT_EQ(controller->GetString("Nowhere"), "");
    EXPECT_EQ(controller->GetString("Empty"), "");
    struct Case {
        const char* id;
        const char* shown;
        const char* logged;
    } cases[] = {
        {"Nowhere", "ID-Nowhere", "text \"Nowhere\" is in no language sheet (Assets/Localisation/S.asset)"},
        {"Empty", "ID-Empty", "text \"Empty\" of language sheet Assets/Localisation/S.asset is empty in 简体中文"},
        {"Blank", "ID-Blank", "text \"Blank\" of language sheet Assets/Localisation/S.asset is empty"},
        {"Full", "有", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MLSID(c.id).ToLocalizeString(), c.shown);
        EXPECT_EQ(MLSController::GetLocalizedString(c.id), c.shown);  // asked twice, logged once
        if (c.logged) {
            EXPECT_EQ(log.Count(LogLevel::Warning, c.logged), 1);
        }
    }
    // One warning each for Nowhere, Empty and Blank. The total also rules out a warning for Full
    // or a second one in other words.
    EXPECT_EQ(log.Count(), 3u);
}

TEST_F(MLSControllerTest, DataFaultsAreLoggedAndTheRestOfTheTableWorks) {
    content.Write("Assets/Localisation/A.sheet.csv", "ID,简体中文\nTwice,第一\nA,甲\n");
    content.Write("Assets/Localisation/B.sheet.csv", "ID,简体中文\nTwice,第二\nB,乙\n");
    // The missing sheet stands between the two real ones, so the text from B shows that loading
    // goes on after the gap.
    content.WriteController(
        "\"Assets/Localisation/A.asset\", \"Assets/Localisation/Gone.asset\", \"Assets/Localisation/B.asset\"");
    auto controller = content.Load();
    // Captured from just before Initialize, because that is the call that reads the listed sheets
    // into the table and reports their faults.
    test::LogCapture log({LogLevel::Error});
    controller->Initialize();

    EXPECT_EQ(controller->GetString("Twice"), "第一");  // the first sheet's text stays
    EXPECT_EQ(controller->GetString("B"), "乙");
    EXPECT_TRUE(
        log.Contains("language sheet Assets/Localisation/B.asset: identifier \"Twice\" is already in the table from "
                     "Assets/Localisation/A.asset"));
    EXPECT_TRUE(log.Contains("the local sheet Assets/Localisation/Gone.asset is missing"));
}

// The default language, Chinese, has no column here, and it is also the language others fall back
// to. So there is nothing to show, and the text "a" of the UNKNOWN column is not used in its
// place.
TEST_F(MLSControllerTest, ALanguageOutsideLanguageOrderIsReportedAndTextsShowIdentifiers) {
    content.Write("Assets/Localisation/S.sheet.csv", "ID,UNKNOWN\nA,a\n");
    content.WriteController("\"Assets/Localisation/S.asset\"", "\"UNKNOWN\"");
    auto controller = content.Load();
    test::LogCapture log;
    controller->Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the language 简体中文 is not in languageOrder"));
    EXPECT_EQ(MLSID("A").ToLocalizeString(), "ID-A");
}

TEST_F(MLSControllerTest, RunningInitializeAgainStartsTheTableOver) {
    content.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nA,甲\n");
    content.WriteController("\"Assets/Localisation/S.asset\"");
    auto controller = content.Load();
    controller->Initialize();
    // Only the second Initialize is heard. If it did not empty the table first, A would be
    // reported as a duplicate of its own row from the first run.
    test::LogCapture log({LogLevel::Error});
    controller->Initialize();
    EXPECT_EQ(controller->GetString("A"), "甲");
    EXPECT_EQ(log.Count(), 0u);  // its own rows are no duplicates
}

// ---- Remote sheets ------------------------------------------------------------------------

class MLSControllerRemoteTest : public MLSControllerTest {
protected:
    // The fake is already built at this point, although it is declared at the end of the class,
    // since member initialisers run before the constructor's body. The row Local is the one a
    // remote sheet later tries to replace.
    MLSControllerRemoteTest() {
        AssetsHandler::SetBackend(assets);
        content.Write("Assets/Localisation/S.sheet.csv", "ID,简体中文\nLocal,本地\n");
    }
    // A remote bundle of sheets, each a list of (identifier, text).
    void AddRemote(const std::string& key, std::vector<std::string> sheetKeys, int frames = 1) {
        // An entry is a function that makes the asset, together with the number of frames the load
        // takes. The keys are captured by value because the function runs after this call has
        // returned, and a second load makes a new object.
        assets->entries[key] = {[sheetKeys] {
                                    auto* remote = new MLSController_Remote();
                                    for (const std::string& s : sheetKeys) remote->targetExcels.push_back(AssetKey(s));
                                    return static_cast<Object*>(remote);
                                },
                                frames};
    }
    // Each row gets a single cell at index 0, which fits the one language in the order that
    // Controller writes.
    void AddSheet(const std::string& key, std::vector<std::pair<std::string, std::string>> rows, int frames = 1) {
        assets->entries[key] = {[rows] {
                                    auto* file = new ExcelFileData();
                                    file->sheets.emplace_back();
                                    for (const auto& [id, text] : rows) {
                                        ColData row(id, 1);
                                        row[0] = text;
                                        file->sheets.back().sheetData.push_back(row);
                                    }
                                    return static_cast<Object*>(file);
                                },
                                frames};
    }
    // The argument is the inside of a JSON list, so an empty string means no bundles. The
    // controller comes back initialised with the local sheet alone; remote rows arrive only after
    // the test calls LoadRemoteAssets.
    std::unique_ptr<MLSController> Controller(const std::string& remotes) {
        content.WriteController("\"Assets/Localisation/S.asset\"", "\"简体中文\"",
                                ", \"remoteAssets\": [" + remotes + "]");
        auto controller = content.Load();
        controller->Initialize();
        return controller;
    }

    std::shared_ptr<test::FakeAssets> assets = std::make_shared<test::FakeAssets>();
};

TEST_F(MLSControllerRemoteTest, WithoutRemoteBundlesTheMergeSignalsAtOnce) {
    auto controller = Controller("");
    bool signalled = false, completed = false, finished = false;
    // Subscribed before the merge starts, because without bundles everything is signalled inside
    // the LoadRemoteAssets call and no frame is stepped.
    MLSController::OnInitFinish().Subscribe([&](bool) { finished = true; });
    controller->LoadRemoteAssets().Subscribe([&](Unit) { signalled = true; }, [&] { completed = true; });
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(MLSController::IsInitFinished());
}

TEST_F(MLSControllerRemoteTest, RemoteRowsAreMergedAsEachBundleArrivesAndNeverReplaceLocalOnes) {
    // R1 takes one frame for the bundle and then three for its slower sheet B, while R2 needs one
    // and one. After three frames R2 is whole and R1 is not; after six both are.
    AddRemote("Assets/R1.asset", {"Assets/R1/A.asset", "Assets/R1/B.asset"}, 1);
    AddSheet("Assets/R1/A.asset", {{"R1", "远程一"}, {"Local", "不该替换"}});
    AddSheet("Assets/R1/B.asset", {{"R1b", "远程一乙"}}, 3);
    AddRemote("Assets/R2.asset", {"Assets/R2/A.asset"}, 1);
    AddSheet("Assets/R2/A.asset", {{"R2", "远程二"}});
    auto controller = Controller("{\"key\": \"Assets/R1.asset\"}, {\"key\": \"Assets/R2.asset\"}");
    test::LogCapture log({LogLevel::Error});

    int signals = 0;
    bool completed = false;
    controller->LoadRemoteAssets().Subscribe([&](Unit) { ++signals; }, [&] { completed = true; });
    // Checked before any frame is stepped: both loads have started, so the second does not wait
    // for the first.
    EXPECT_EQ(assets->loads["Assets/R1.asset"], 1);  // both bundles load at once
    EXPECT_EQ(assets->loads["Assets/R2.asset"], 1);
    engine.StepFrames(3);
    EXPECT_EQ(controller->GetString("R2"), "远程二");  // its bundle is whole
    EXPECT_EQ(controller->GetString("R1"), "");        // waits for its slower sheet
    // R2 is already in the table, but the signal stands for the whole merge and comes once, after
    // the last bundle.
    EXPECT_EQ(signals, 0);
    engine.StepFrames(3);
    EXPECT_EQ(controller->GetString("R1"), "远程一");
    EXPECT_EQ(controller->GetString("R1b"), "远程一乙");
    // The local text wins over the remote row with the same identifier, and the remote one is
    // reported as an error without stopping the rest of its sheet or bundle.
    EXPECT_EQ(controller->GetString("Local"), "本地");
    EXPECT_TRUE(log.Contains("remote language sheet Assets/R1/A.asset: identifier \"Local\" is already in the table"));
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(MLSController::IsInitFinished());
    // The loads are handed back once the rows are in the table.
    EXPECT_EQ(assets->releases["Assets/R1.asset"], 1);
    EXPECT_EQ(assets->releases["Assets/R1/B.asset"], 1);

    // A call after a finished merge signals at once, with no frame stepped and no further load.
    bool again = false;
    controller->LoadRemoteAssets().Subscribe([&](Unit) { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(assets->loads["Assets/R1.asset"], 1);
}

TEST_F(MLSControllerRemoteTest, AFailedBundleFailsTheMergeAndARetryLoadsOnlyWhatIsMissing) {
    AddRemote("Assets/R1.asset", {"Assets/R1/A.asset"});
    AddSheet("Assets/R1/A.asset", {{"R1", "远程一"}});
    // The bundle itself can be loaded, but the sheet it names has no entry in the fake, so the
    // failure comes one level down.
    AddRemote("Assets/R2.asset", {"Assets/R2/Missing.asset"});
    auto controller = Controller("{\"key\": \"Assets/R1.asset\"}, {\"key\": \"Assets/R2.asset\"}");
    test::LogCapture log({LogLevel::Error});

    std::string error;
    bool signalled = false;
    // The exception is rethrown only to read its message, which names the bundle, then the sheet,
    // then the cause.
    controller->LoadRemoteAssets().Subscribe([&](Unit) { signalled = true; },
                                             [&](std::exception_ptr e) {
                                                 try {
                                                     std::rethrow_exception(e);
                                                 } catch (const std::exception& x) {
                                                     error = x.what();
                                                 }
                                             });
    engine.StepFrames(4);
    EXPECT_FALSE(signalled);
    EXPECT_NE(error.find("Assets/R2.asset: Assets/R2/Missing.asset: no such asset"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains("Assets/R2/Missing.asset"));
    EXPECT_FALSE(MLSController::IsInitFinished());
    EXPECT_EQ(controller->GetString("R1"), "远程一");  // the sound bundle is merged

    // With the sheet now present the same controller can try again; the failed attempt must not
    // have marked the merge as finished.
    AddSheet("Assets/R2/Missing.asset", {{"R2", "远程二"}});
    bool retried = false;
    controller->LoadRemoteAssets().Subscribe([&](Unit) { retried = true; });
    engine.StepFrames(4);
    EXPECT_TRUE(retried);
    EXPECT_EQ(controller->GetString("R2"), "远程二");
    EXPECT_EQ(assets->loads["Assets/R1.asset"], 1);  // not loaded (nor merged) twice
    // R2 failed as a whole, so its bundle is fetched again although that asset had arrived the
    // first time. R1 was merged and stays at one load.
    EXPECT_EQ(assets->loads["Assets/R2.asset"], 2);
    EXPECT_TRUE(MLSController::IsInitFinished());
}

TEST_F(MLSControllerRemoteTest, ACallWhileLoadingJoinsTheRunningMerge) {
    // The bundle takes two frames and lists no sheets, so the second call below surely falls into
    // the running load.
    AddRemote("Assets/R1.asset", {}, 2);
    auto controller = Controller("{\"key\": \"Assets/R1.asset\"}");
    int signals = 0;
    controller->LoadRemoteAssets().Subscribe([&](Unit) { ++signals; });
    controller->LoadRemoteAssets().Subscribe([&](Unit) { ++signals; });
    engine.StepFrames(3);
    // Both subscribers hear the signal of the one merge, and the bundle is loaded once.
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(assets->loads["Assets/R1.asset"], 1);
}

// ---- Pictures -----------------------------------------------------------------------------

TEST_F(MLSControllerRemoteTest, InSimplifiedChineseEveryPictureIsNullWithoutALoad) {
    // The current language is Chinese after Initialize, and for it each request is answered with
    // null inside Subscribe, before any frame.
    auto controller = Controller("");
    for (const char* name : {"Logo", "Button", ""}) {
        bool answered = false;
        controller->GetMultiLanguageSprite(name).Subscribe([&](Sprite* sprite) {
            answered = true;
            EXPECT_EQ(sprite, nullptr);
        });
        EXPECT_TRUE(answered);
    }
    // The fake notes every requested load, so an empty map proves that the backend was not asked
    // at all.
    EXPECT_TRUE(assets->loads.empty());
}

TEST_F(MLSControllerRemoteTest, AnotherLanguageLoadsItsFolderPictureOnceAndLogsAMissingOne) {
    // The folder is chosen by the position of the language in languageOrder: UNKNOWN is second and
    // leads to Assets/Loc/other. No sheets are listed, since pictures do not need the text table.
    content.Write("Assets/Localisation/MLSController.asset.json",
                  R"({"$type": "MLSController", "languageOrder": ["简体中文", "UNKNOWN"],
                      "multiLanguageSpriteFolder": ["Assets/Loc/zh", "Assets/Loc/other"]})");
    auto controller = content.Load();
    controller->Initialize();
    // Set after Initialize, which makes Chinese the current language; with Chinese the requests
    // would be answered with null and load nothing.
    MLSController::SetCurrentLanguage(SupportLanguageType::UNKNOWN);
    // The picture is 4 by 2 pixels with four bytes each, hence 32 bytes.
    assets->entries["Assets/Loc/other/Logo.png"] = {
        [] { return static_cast<Object*>(new Sprite("Logo", 4, 2, std::vector<std::uint8_t>(32))); }, 1};
    test::LogCapture log({LogLevel::Error});

    Sprite* first = nullptr;
    Sprite* second = nullptr;
    bool missingAnswered = false;
    controller->GetMultiLanguageSprite("Logo").Subscribe([&](Sprite* s) { first = s; });
    // Asked while the first load is still under way. The second request must share it, which the
    // equal pointers and the single load show.
    controller->GetMultiLanguageSprite("Logo").Subscribe([&](Sprite* s) { second = s; });
    // Gone has no entry in the fake. The request is still answered, with null, and the failure
    // goes to the log with the full path that was tried.
    controller->GetMultiLanguageSprite("Gone").Subscribe([&](Sprite* s) {
        missingAnswered = true;
        EXPECT_EQ(s, nullptr);
    });
    engine.StepFrames(2);
    // Stops the test here if the picture did not arrive, because its width is read through the
    // pointer below.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Width(), 4);
    EXPECT_EQ(assets->loads["Assets/Loc/other/Logo.png"], 1);
    EXPECT_TRUE(missingAnswered);
    EXPECT_TRUE(log.Contains("multi-language picture \"Gone\" could not be loaded (Assets/Loc/other/Gone.png)"));
}

}  // namespace
}  // namespace tx
