/*
 * Exercises the game's boot object, from its small helpers up to whole boot runs. The first tests
 * take size texts, preload keys, input locks, language texts and the services it provides one at a
 * time. The GameManagerBoot fixture packs test content, builds the start panel by hand and steps
 * an engine until a notice shows: Type2 when the player may start, Type1 when a retry is needed.
 * Pack must come before a Start that uses the packed content. Cache and saves lie in the fixture's
 * temporary folder, so a second Start in one test finds what the first left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "base/Adverts.h"
#include "base/GameConfig.h"
#include "base/InputLocks.h"
#include "boot/GameManager.h"
#include "boot/GameTypes.h"
#include "localisation/MLSController.h"
#include "localisation/MlsGameLink.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/assets/LoopbackHttpServer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneAssetLoads.h"
#include "services/GameAnalysisManager.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneTestSupport.h"
#include "sound/SoundManager.h"
#include "stats/StatsManager.h"
#include "localisation/LocalisationTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// Units step by 1024 and the number keeps up to two decimals without trailing zeros: 1234567 /
// 1048576 is about 1.177 and shows as "1.18 MB", while 1536 / 1024 shows as "1.5 KB". TB is the
// last unit, so larger sizes stay in it, as "1024 TB" shows.
TEST(GameManagerSizeString, FormatsByteCounts) {
    const struct {
        double size;
        const char* text;
    } cases[] = {{0, "0 B"},           {1023, "1023 B"},          {1024, "1 KB"},
                 {1536, "1.5 KB"},     {1048576, "1 MB"},         {1234567, "1.18 MB"},
                 {1073741824, "1 GB"}, {1099511627776.0, "1 TB"}, {1024.0 * 1099511627776.0, "1024 TB"}};
    for (const auto& c : cases) EXPECT_EQ(GameManager::GetSizeString(c.size), c.text) << c.size;
    // Each half picks its own unit, so bytes can stand beside kilobytes.
    EXPECT_EQ(GameManager::ProgressString(512, 1536), "资源更新中(512 B/1.5 KB)");
}

// The last key differs from an accepted one in the case of its folder, so the match is
// case-sensitive.
TEST(GameManagerPreload, TakesAssetsOutsideTheLevelTemplates) {
    EXPECT_TRUE(GameManager::IsPreloadKey("Assets/UI/Menu.template"));
    EXPECT_FALSE(GameManager::IsPreloadKey(std::string(GameManager::kLevelTemplatePrefix) + "Level1.template"));
    EXPECT_FALSE(GameManager::IsPreloadKey("Other/Thing.asset"));
    EXPECT_FALSE(GameManager::IsPreloadKey("assets/lower.asset"));
}

TEST(GameManagerLocks, InputIsOnExactlyWhenNoLockIsHeld) {
    Engine engine;
    GameObject* object = GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    EventSystem& input = EventSystem::Get();
    manager->AddEventLock(5);
    // Locks are a set, not a count: adding 5 twice and removing it once leaves no lock.
    manager->AddEventLock(5);
    EXPECT_FALSE(input.Enabled());
    manager->RemoveEventLock(5);
    EXPECT_TRUE(input.Enabled());

    manager->AddEventLock(SceneInfoManager::SceneChangeLockKey);
    // Removing an unknown key must not release the lock that is held.
    manager->RemoveEventLock(7);  // never added
    EXPECT_FALSE(input.Enabled());
    manager->RemoveEventLock(SceneInfoManager::SceneChangeLockKey);
    EXPECT_TRUE(input.Enabled());
}

TEST(GameManagerRoles, WhileItLivesTheBootObjectHoldsTheInputLocksTheTextShortcutAndTheGamesPlayers) {
    Engine engine;
    EventSystem& input = EventSystem::Get();
    GameObject* object = GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    // Goes through the shared InputLocks and not the manager, to show that the two are connected.
    InputLocks::Get().Add(SceneInfoManager::SceneChangeLockKey);
    EXPECT_FALSE(input.Enabled()) << "the scene change's lock reaches the boot object";
    EXPECT_EQ(manager->EventLocks(), (std::set<std::int32_t>{SceneInfoManager::SceneChangeLockKey}));
    InputLocks::Get().Remove(SceneInfoManager::SceneChangeLockKey);
    EXPECT_TRUE(input.Enabled());
    {
        test::LogCapture log({LogLevel::Warning});
        // The text alone proves little, since there is no language table yet. The absent warning
        // is what shows that the manager answered.
        EXPECT_EQ(MlsGameLink::Get().GetMls("Start"), "ID-Start");
        EXPECT_FALSE(log.Contains("asked for before the language table exists"))
            << "the boot object's own shortcut answers";
    }
    bool rewarded = false;
    // No frame is stepped before the check, so the reward callback must run within the call
    // itself.
    Adverts::Get().ShowRV([&] { rewarded = true; }, {}, "tili");
    EXPECT_TRUE(rewarded) << "the advertising bridge is seated";

    Object::Destroy(object);
    // Destroying takes effect in a step; until then the manager would still hold its roles.
    engine.Step(1.0 / 60);
    InputLocks::Get().Add(5);
    EXPECT_TRUE(input.Enabled()) << "once it is gone, locks do nothing";
    // Cleared because the first advertisement set it; otherwise the last check could not tell the
    // two calls apart.
    rewarded = false;
    Adverts::Get().ShowRV([&] { rewarded = true; }, {}, "tili");
    EXPECT_FALSE(rewarded) << "and no advertisement is shown";
}

TEST(GameManagerMls, BlankOrMissingTextsShowTheirIdentifier) {
    Engine engine;
    GameObject* object = GameObject::Create("GameManager");
    auto* manager = object->AddComponent<GameManager>();
    EXPECT_EQ(manager->GetMls("Start"), "ID-Start");  // no controller at all

    test::SheetFolder content;
    content.Write("Assets/Localisation/A.sheet.csv",
                  "ID,UNKNOWN,简体中文\nStart,Start,开始\nBlank,x,\"  \t \"\nEmpty,x,\n");
    content.WriteController("\"Assets/Localisation/A.asset\"", "\"UNKNOWN\", \"简体中文\"");
    auto strings = content.Load();
    ASSERT_NE(strings, nullptr);
    // The table must be initialised before the manager looks up texts in it.
    strings->Initialize();
    manager->mlsController = strings.get();
    // "Blank" holds only spaces and a tab and counts as missing, just like an empty cell or an
    // unknown identifier. All three give "ID-" and the identifier.
    const struct {
        const char* id;
        const char* text;
    } cases[] = {{"Start", "开始"}, {"Blank", "ID-Blank"}, {"Empty", "ID-Empty"}, {"Missing", "ID-Missing"}};
    for (const auto& c : cases) EXPECT_EQ(manager->GetMls(c.id), c.text) << c.id;

    // A non-null marker that is never followed. Finding null afterwards proves that the callback
    // ran and delivered null, not merely that nothing happened.
    Sprite* sprite = reinterpret_cast<Sprite*>(1);
    manager->GetMultiLanguageSprite("none").Subscribe([&](Sprite* s) { sprite = s; });
    EXPECT_EQ(sprite, nullptr);
}

// The boot order on packed content through the real asset system.
class GameManagerBoot : public ::testing::Test {
protected:
    // Copies the scene fixtures into the temporary folder, adds the configuration if asked and
    // packs the result. Without the configuration the content still packs, but the boot fails on
    // it, which the retry test uses.
    void Pack(bool withConfig) {
        const auto source = folder.Path() / "content";
        std::filesystem::copy(std::filesystem::path(TANXUN_SOURCE_DIR) / "tests/fixtures/scenes", source,
                              std::filesystem::copy_options::recursive);
        if (withConfig) {
            // The 7 is looked for after the boot, to show that the configuration in use came from
            // this content.
            std::ofstream(source / "Assets/Config/GameConfig.asset.json")
                << R"({"$type": "GameConfig", "InterstitalErrorCount": 7, "LevelStaminaCost": 2})";
        }
        std::ostringstream log;
        // An ASSERT in a helper leaves only the helper; the calling test goes on after a failure
        // here.
        ASSERT_TRUE(ContentPacker::Pack(source, folder.Path() / "packed", log).Ok()) << log.str();
    }

    // One engine run up to the start notice (or the retry notice).
    struct Run {
        // Declared first so that the engine exists before the sound and text objects below are
        // made.
        std::unique_ptr<Engine> engine = std::make_unique<Engine>();
        // Stays empty until Start, which reads it from JSON after setting the save folder and
        // registering the types.
        std::unique_ptr<StatsManager> stats;
        std::unique_ptr<SoundManager> sound = std::make_unique<SoundManager>();
        std::unique_ptr<MLSController> strings = std::make_unique<MLSController>();
        std::unique_ptr<test::SceneStage> stage;
        GameManager* manager = nullptr;
        GameObject* panel = nullptr;
        GameObject* progress = nullptr;
        Text* progressText = nullptr;
        RectTransform* bar = nullptr;
        GameObject* type1 = nullptr;
        GameObject* type2 = nullptr;
        Button* retry = nullptr;
        Button* confirm = nullptr;
        std::vector<std::string> texts;  // progress texts, one per frame that showed one
        bool progressSeen = false;

        // Ends the engine while the stats, sound and text objects that the manager points to still
        // exist. Left to the default, members go in reverse order and the engine would be the last
        // to go.
        ~Run() {
            manager = nullptr;
            engine.reset();
        }
        // Steps the engine at 60 frames a second until done() holds, and records the progress
        // display on the way. It gives up after 100000 frames, about 28 minutes of game time, so a
        // boot that hangs fails the test instead of blocking it. The result tells whether the
        // condition was met.
        bool Step(const std::function<bool()>& done) {
            // The condition is tested before each step, so one that already holds costs no frame.
            for (int i = 0; i < 100000 && !done(); ++i) {
                engine->Step(1.0 / 60);
                if (progress->ActiveSelf()) {
                    progressSeen = true;
                    // Keeps a text only when it differs from the last one kept, so a display that
                    // stands still adds nothing.
                    if (texts.empty() || texts.back() != progressText->GetText())
                        texts.push_back(progressText->GetText());
                }
                std::this_thread::yield();  // downloads and reads finish on worker threads
            }
            return done();
        }
    };

    // Sets up folders, types, stats, the start panel and at last the manager, wired to all of
    // them. Nothing is stepped here, so a test can still change the manager's fields before the
    // first frame.
    std::unique_ptr<Run> Start(const std::string& url) {
        auto run = std::make_unique<Run>();
        // Shared by the runs of one test, which lets a second start find the first one's
        // downloads.
        Application::SetCachePath((folder.Path() / "cache").string());
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        AudioDevice::Get().Open({AudioOutput::Silent, 8});
        RegisterGameTypes();
        run->stage = std::make_unique<test::SceneStage>();
        UseAssetSystemForScenes();
        run->stats = StatsManager::FromJson(R"({"enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter",
            "oldVersionPlayerSaveKey": "OldPlayer",
            "floatStatsDataList": [{"type": "BG_Vol", "key": "BG_Vol", "defaultValue": 1.0},
                                   {"type": "ES_Vol", "key": "ES_Vol", "defaultValue": 1.0}]})",
                                            "test stats");
        run->panel = GameObject::Create("StartPanel");
        auto* root = run->panel->AddComponent<Image>();
        // The panel, the progress display and both notices start switched off, so whatever a test
        // finds active was switched on by the boot.
        run->panel->SetActive(false);
        run->progress = GameObject::Create("ProgressBase", run->panel->GetTransform());
        run->progress->SetActive(false);
        run->progressText = GameObject::Create("ProgressText", run->progress->GetTransform())->AddComponent<Text>();
        GameObject* barObject = GameObject::Create("ProgressBar", run->progress->GetTransform());
        run->bar = barObject->AddComponent<RectTransform>();
        // Starts at a width of 300 so that the 600 found after the boot must have been set by it.
        // The height of 24 must survive.
        run->bar->SetSizeDelta({300, 24});
        run->type1 = GameObject::Create("Type1", run->panel->GetTransform());
        run->type2 = GameObject::Create("Type2", run->panel->GetTransform());
        run->type1->SetActive(false);
        run->type2->SetActive(false);
        run->retry = GameObject::Create("RetryButton", run->type1->GetTransform())->AddComponent<Button>();
        run->confirm = GameObject::Create("ConfirmButtom", run->type2->GetTransform())->AddComponent<Button>();

        GameObject* object = GameObject::Create("GameManager");
        run->manager = object->AddComponent<GameManager>();
        GameManager& m = *run->manager;
        m.contentUrl = url;
        m.sceneInfoManagerReference = "Assets/Config/Scenes.asset";
        m.statsManager = run->stats.get();
        m.soundManager = run->sound.get();
        m.mlsController = run->strings.get();
        // The 600 is the bar's width at full progress.
        m._startPanelInfo = {root, run->progress, run->progressText, run->bar, 600};
        m._noticePanelInfo.Type1 = run->type1;
        m._noticePanelInfo.Type2 = run->type2;
        m._noticePanelInfo.RetryButton = run->retry;
        m._noticePanelInfo.ConfirmButtom = run->confirm;
        return run;
    }

    // The first bundle of the packed content, by file name.
    std::string FirstBundle() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "packed"))
            if (entry.path().extension() == ".bundle") names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting makes the pick the same on each run. An
        // empty result means that nothing was packed.
        std::sort(names.begin(), names.end());
        return names.empty() ? std::string() : names.front();
    }
    // Names of the files in the download cache.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> names;
        const auto cache = folder.Path() / "cache";
        // The recursive iterator throws on a missing folder, and a failed download may have left
        // no cache at all.
        if (std::filesystem::exists(cache))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(cache))
                if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        return names;
    }

    // A file URL lets the asset system read the packed folder without a server.
    std::string PackedUrl() const { return "file://" + (folder.Path() / "packed").string(); }

    test::TempFolder folder;
};

TEST_F(GameManagerBoot, DownloadsThenShowsTheStartNoticeAndEntersTheFirstScene) {
    Pack(true);
    test::LogCapture log;
    {
        // The inner block ends this run and its engine before the second start below creates
        // another.
        auto run = Start(PackedUrl());
        EXPECT_EQ(GameManager::Instance(), run->manager);
        // Below zero means not yet reported, which the assertion further down relies on.
        double scenesReadyAt = -1;
        auto ready = SceneInfoManager::OnInitFinish().Subscribe(
            [&](const bool&) { scenesReadyAt = run->engine->Time(); });
        bool started = false;
        auto init = GameManager::OnInitFinish().Subscribe([&](const bool&) { started = true; });

        ASSERT_TRUE(run->Step([&] { return run->type2->ActiveSelf(); }));
        EXPECT_TRUE(run->panel->ActiveSelf());
        EXPECT_FALSE(run->type1->ActiveSelf());
        // The cache is empty on the first start, so there must be something to download and show.
        EXPECT_TRUE(run->progressSeen);
        ASSERT_FALSE(run->texts.empty());
        // Only the fixed beginning is compared, since the byte counts depend on the packed
        // content.
        EXPECT_TRUE(run->texts.front().starts_with("资源更新中(")) << run->texts.front();
        EXPECT_FLOAT_EQ(run->bar->SizeDelta().x, 600);
        EXPECT_FLOAT_EQ(run->bar->SizeDelta().y, 24);
        EXPECT_FALSE(run->progress->ActiveSelf());
        ASSERT_GE(scenesReadyAt, 0);
        // The notice comes no sooner than kNoticeDelay after the scenes are ready, and less than
        // 0.05 s late, which is three frames at 60 a second. The 1e-9 absorbs rounding in the
        // summed frame times.
        EXPECT_GE(run->engine->Time() - scenesReadyAt, GameManager::kNoticeDelay - 1e-9);
        EXPECT_LT(run->engine->Time() - scenesReadyAt, GameManager::kNoticeDelay + 0.05);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "RemoteAssets load finish"));
        ASSERT_NE(GameConfig::Current(), nullptr);
        EXPECT_EQ(GameConfig::Current()->InterstitalErrorCount, 7);
        EXPECT_EQ(run->manager->GetGameConfig(), GameConfig::Current());
        // The notice alone does not finish the start; that waits for the confirm button.
        EXPECT_FALSE(started);

        std::vector<std::string> events;
        GameAnalysisManager::OnEventSend().Add(
            [&](std::int32_t type, const std::string& name, const AnalyticsParams* params) {
                // Flattens an event into one string to compare. The suffix is "wenxin" only if
                // that is the sole parameter and has the expected value; other parameters, or
                // none, give "?".
                events.push_back(std::to_string(type) + " " + name +
                                 (params && params->size() == 1 && params->count("wenxin") &&
                                          params->at("wenxin") == AnalyticsValue(std::string())
                                      ? " wenxin"
                                      : " ?"));
            });
        // Gives the boot frames in which it could wrongly go on without the player.
        run->engine->StepFrames(5);
        EXPECT_EQ(SceneInfoManager::CurrentScene(), nullptr);  // waits for the player
        EXPECT_TRUE(events.empty());
        ASSERT_TRUE(run->confirm->Press());
        // Waits for both, because the scene and the hiding of the panel need not come in the same
        // frame.
        ASSERT_TRUE(
            run->Step([&] { return SceneInfoManager::CurrentScene() != nullptr && !run->panel->ActiveSelf(); }));
        EXPECT_TRUE(started);
        // Comparing the whole list also shows that the event was sent just once.
        EXPECT_EQ(events, std::vector<std::string>{"1 kq_start wenxin"});
        EXPECT_EQ(SceneInfoManager::CurrentScene(), SceneInfoManager::Instance()->LevelSelectionScene.Get());
    }
    // A second start finds everything in the cache.
    auto again = Start(PackedUrl());
    ASSERT_TRUE(again->Step([&] { return again->type2->ActiveSelf(); }));
    // With everything in the cache there is nothing to download, so the progress display never
    // comes up.
    EXPECT_FALSE(again->progressSeen);
}

TEST_F(GameManagerBoot, AMissingConfigurationShowsTheRetryNoticeAndRetriesFromTheCatalogue) {
    Pack(false);
    test::LogCapture log;
    auto run = Start(PackedUrl());
    ASSERT_TRUE(run->Step([&] { return run->type1->ActiveSelf(); }));
    // The two notices exclude each other: a failed boot must not offer the start button as well.
    EXPECT_FALSE(run->type2->ActiveSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameConfig"));
    EXPECT_EQ(run->manager->GetGameConfig(), nullptr);
    // This line marks a finished remote stage, so it must be absent when the configuration is
    // missing.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "RemoteAssets load finish"));

    // The retry runs the remote stage again and fails the same way.
    const int failures = log.Count(LogLevel::Error, "the remote content failed");
    ASSERT_TRUE(run->retry->Press());
    // Waits for a new error and not for Type1, which may still be up from the first failure and
    // would end the wait too early.
    ASSERT_TRUE(run->Step([&] { return log.Count(LogLevel::Error, "the remote content failed") > failures; }));
    EXPECT_TRUE(run->type1->ActiveSelf());
    EXPECT_EQ(SceneInfoManager::CurrentScene(), nullptr);
}

TEST_F(GameManagerBoot, AnUnreachableCatalogueShowsTheRetryNotice) {
    Pack(true);
    test::LogCapture log;
    // The folder does not exist, so even the catalogue cannot be read.
    auto run = Start("file://" + (folder.Path() / "nowhere").string());
    ASSERT_TRUE(run->Step([&] { return run->type1->ActiveSelf(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the remote content failed"));
    // Point the retry at the real content: the boot goes on from the catalogue.
    run->manager->contentUrl = PackedUrl();
    // The retry works with the address set just before, so the manager must read contentUrl again
    // and not keep the old one.
    ASSERT_TRUE(run->retry->Press());
    ASSERT_TRUE(run->Step([&] { return run->type2->ActiveSelf(); }));
    // The retry notice has to go away once the start notice takes over.
    EXPECT_FALSE(run->type1->ActiveSelf());
}

// The boot's report, which main reads at the end of a run: failing from a failed stage until
// the start notice comes up after a retry.
TEST_F(GameManagerBoot, ReportsAFailingBootUntilARetryReachesTheStartNotice) {
    Pack(true);
    test::LogCapture log;
    auto run = Start("file://" + (folder.Path() / "nowhere").string());
    // No frame has run yet: a boot that has not started is not a failing one.
    EXPECT_FALSE(run->manager->IsBootFailing());
    ASSERT_TRUE(run->Step([&] { return run->type1->ActiveSelf(); }));
    EXPECT_TRUE(run->manager->IsBootFailing());

    // A retry that fails the same way leaves it failing.
    const int failures = log.Count(LogLevel::Error, "the remote content failed");
    ASSERT_TRUE(run->retry->Press());
    ASSERT_TRUE(run->Step([&] { return log.Count(LogLevel::Error, "the remote content failed") > failures; }));
    EXPECT_TRUE(run->manager->IsBootFailing());

    // A retry that goes through is still failing while it runs, and not once the start notice is up.
    run->manager->contentUrl = PackedUrl();
    ASSERT_TRUE(run->retry->Press());
    // The remote stage logs this before the start notice comes up, which gives the test a moment
    // in the middle of the retry to look at the report.
    ASSERT_TRUE(run->Step([&] { return log.Contains(LogLevel::Info, "RemoteAssets load finish"); }));
    EXPECT_TRUE(run->manager->IsBootFailing());
    ASSERT_TRUE(run->Step([&] { return run->type2->ActiveSelf(); }));
    EXPECT_FALSE(run->manager->IsBootFailing());
}

TEST_F(GameManagerBoot, AStartNoticeThatCannotBeConfirmedIsAFailingBoot) {
    Pack(true);
    // The run with the button is the control: only the missing button may account for the failing
    // report.
    for (const bool withConfirm : {true, false}) {
        SCOPED_TRACE(withConfirm ? "with its confirm button" : "without");
        test::LogCapture log;
        auto run = Start(PackedUrl());
        // Taken away after Start but before the first step, so the boot never sees the button. The
        // notice still comes up, yet the player could not get past it.
        if (!withConfirm) run->manager->_noticePanelInfo.ConfirmButtom = Ref<Button>();
        ASSERT_TRUE(run->Step([&] { return run->type2->ActiveSelf(); }));
        EXPECT_EQ(run->manager->IsBootFailing(), !withConfirm);
        EXPECT_EQ(log.Contains(LogLevel::Error, "the start notice has no confirm button"), !withConfirm);
    }
}

// The content over HTTP from a server that breaks off, then serves other bytes, then behaves.
TEST_F(GameManagerBoot, DownloadFailuresShowTheRetryNoticeAndARetryAfterRecoveryGoesOn) {
    Pack(true);
    const std::string bundle = FirstBundle();
    ASSERT_FALSE(bundle.empty());
    // Both ways of breaking a download must end alike: retry notice, nothing kept in the cache,
    // and success once the server recovers.
    const struct {
        const char* what;
        std::function<void(test::LoopbackHttpServer&)> breakIt;
    } cases[] = {
        {"cut off", [&](test::LoopbackHttpServer& s) { s.CutAfter(bundle, 16); }},
        {"wrong hash",  // the right length, other bytes
         [&](test::LoopbackHttpServer& s) {
             // Filled to the true file size, so a length check cannot notice it and only the hash
             // can.
             s.Replace(bundle, std::string(std::filesystem::file_size(folder.Path() / "packed" / bundle), 'x'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ends with a complete cache, from which the bundle would be taken without
        // asking the server.
        std::filesystem::remove_all(folder.Path() / "cache");
        // Declared before the run, so it is destroyed after it and outlives any download still
        // going on.
        test::LoopbackHttpServer server{folder.Path() / "packed"};
        c.breakIt(server);
        test::LogCapture log;
        auto run = Start(server.Url());
        ASSERT_TRUE(run->Step([&] { return run->type1->ActiveSelf(); }));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the content download failed"));
        EXPECT_TRUE(run->progressSeen);
        EXPECT_FALSE(run->type2->ActiveSelf());
        // Compares the beginning of the name, so a partial file with an ending added to the
        // bundle's name counts as kept too.
        for (const std::string& name : CacheFiles()) EXPECT_FALSE(name.starts_with(bundle)) << name << " was kept";

        // Still broken: the retry fails again; once the server behaves it goes through.
        ASSERT_TRUE(run->retry->Press());
        const int failures = log.Count(LogLevel::Error, "the content download failed");
        ASSERT_TRUE(run->Step([&] { return log.Count(LogLevel::Error, "the content download failed") > failures; }));
        // From here the server sends the true bytes, so the second retry can go through.
        server.Behave();
        ASSERT_TRUE(run->retry->Press());
        ASSERT_TRUE(run->Step([&] { return run->type2->ActiveSelf(); }));
        EXPECT_FALSE(run->type1->ActiveSelf());
        const auto requests = server.Requests();
        // One read for the first attempt and one for each of the two retries.
        EXPECT_EQ(std::count(requests.begin(), requests.end(), "/catalogue.json"), 3);  // read again on every retry
        EXPECT_TRUE(log.Contains(LogLevel::Info, "RemoteAssets load finish"));
    }
}

}  // namespace
}  // namespace tx
