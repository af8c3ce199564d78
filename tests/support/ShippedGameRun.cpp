/*
 * Boots the game on the packed content inside a test and drives it by stepping the engine. The
 * constructor brings up screen, save, statistics, strings, assets and scene manager in turn and
 * returns early when a part does not come up, so a test must check `booted` before playing.
 * Waiting goes through StepUntil, which the boot, the script runs and the page turning share. Taps
 * are made as script lines from an object's place on screen and then played, so screens are driven
 * through input and not by calling their methods.
 */
#include "support/ShippedGameRun.h"

#include <gtest/gtest.h>

#include <sstream>

#include "boot/BootStage.h"
#include "base/GameConfig.h"
#include "tutorial/TutorialSwitch.h"
#include "boot/GameTypes.h"
#include "level/LevelManager.h"
#include "localisation/LanguageChoice.h"
#include "localisation/MLSController.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/backend/UiScripting.h"
#include "save/SaveHandler.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "panels/NoticePanelScript.h"
#include "selection/LevelCellScript.h"
#include "selection/LevelSelectionRootScript.h"
#include "selection/PageCellScript.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx::test {

const std::filesystem::path& ShippedGameRun::ContentFolder() {
    static const std::filesystem::path content = std::filesystem::path(TANXUN_SOURCE_DIR) / "content";
    return content;
}

// The function statics pack at the first call and give the same path ever after. A failed pack is
// reported with its log in the test that called first; later callers get the path without a new
// failure.
const std::filesystem::path& ShippedGameRun::PackedContent() {
    static TempFolder folder;
    static const bool packed = [] {
        std::ostringstream log;
        const bool ok = ContentPacker::Pack(ContentFolder(), folder.Path() / "packed", log).Ok();
        EXPECT_TRUE(ok) << log.str();
        return ok;
    }();
    (void)packed;
    static const std::filesystem::path path = folder.Path() / "packed";
    return path;
}

ShippedGameRun::ShippedGameRun(const std::filesystem::path& saveFolder, const ShippedGameOptions& options) {
    const std::filesystem::path& content = ContentFolder();
    Application::SetCachePath((saveFolder / "cache").string());
    // The clock takes its own copy of the time, since the options may be a temporary that ends
    // with the constructor call.
    if (options.deviceClock) Application::SetLocalClock([clock = *options.deviceClock] { return clock; });
    // Width and height fall back separately: a width of 1080 with height 0 gives 1080 × 960.
    Screen::Get().SetScreenSize(options.screenWidth > 0 ? options.screenWidth : kScreenWidth,
                                options.screenHeight > 0 ? options.screenHeight : kScreenHeight);
    Screen::Get().SetSafeAreaInsets(options.safeAreaInsets);
    if (options.drawFrames) RenderService::Get().SetEnabled(true);
    RegisterGameTypes();
    engine.Service<PhysicsRaycaster2D>();
    engine.Service<TutorialSwitch>().off = !options.tutorial;
    errorsId_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    SaveHandler::SetSaveFolder((saveFolder / "save").string());
    SaveHandler::Initialize();
    std::unique_ptr<DataAsset> asset = DataAssetLoader::LoadFile(content / "Assets" / "Config" /
                                                                 "StatsManager.asset.json");
    stats.reset(dynamic_cast<StatsManager*>(asset.release()));
    strings = MLSController::FromContent(content);
    if (!stats || !strings || !BootStage::Create(BootStage::TemplateFile(content))) return;
    strings->Initialize(LanguageChoice::Saved());  // as the boot object does: the player's language
    bool statsReady = false;
    stats->Initialize().ToObservable().Subscribe([](const Unit&) {}, [&] { statsReady = true; });
    UseAssetSystemForScenes();
    bool ready = false;
    AssetSystem::Get()
        .Initialize("file://" + PackedContent().string())
        .Subscribe([](const Unit&) {}, [&] { ready = true; });
    if (!StepUntil([&] { return ready && statsReady; })) return;
    if (options.remoteStats) {
        bool remoteIn = false;
        stats->LoadRemoteAssets().Subscribe([](const Unit&) {}, [&] { remoteIn = true; });
        if (!StepUntil([&] { return remoteIn; })) return;
    }
    if (options.gameConfig) {
        // The handle is a member, since the current configuration points to the loaded asset until
        // the destructor releases it.
        configLoad_ = AssetSystem::Get().Load("Assets/Config/GameConfig.asset");
        if (!StepUntil([&] { return configLoad_.IsDone(); })) return;
        GameConfig::SetCurrent(configLoad_.ResultAs<GameConfig>());
        if (!GameConfig::Current()) return;
        if (options.configure) options.configure(*GameConfig::Current());
    }
    managerLoad_ = AssetSystem::Get().Load("Assets/Config/SceneInfoManager.asset");
    if (!StepUntil([&] { return managerLoad_.IsDone(); })) return;
    auto* manager = managerLoad_.ResultAs<SceneInfoManager>();
    if (!manager) return;
    bool persistentIn = false;
    // Subscribed before Initialize, so a notice sent during that call is not missed.
    SceneInfoManager::OnInitFinish().Subscribe([&](const bool&) { persistentIn = true; });
    manager->Initialize();
    booted = StepUntil([&] { return persistentIn && LevelManager::Instance() != nullptr; });
}

// The runner was built on the engine and goes while the engine still stands. The listener must go
// because it captures this run, and the current configuration is cleared before its asset is
// released, so it does not point at a released one.
ShippedGameRun::~ShippedGameRun() {
    runner_.reset();
    Log::RemoveListener(errorsId_);
    if (configLoad_.IsDone()) {
        GameConfig::SetCurrent(nullptr);
        AssetSystem::Get().Release(configLoad_);
    }
    if (managerLoad_.IsDone()) AssetSystem::Get().Release(managerLoad_);
}

// Every frame starts with the loading threads' work done, so a busy machine changes nothing
// of what the frames see.
void ShippedGameRun::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        AssetSystem::Get().WaitForWorkers();
        engine.Step(dt);
    }
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last, so what the 2400th step brings still counts. 2400 steps of 1/60 s make the
// 40 s limit. `done` may be called many times and should only look.
bool ShippedGameRun::StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2400 && !done(); ++i) {
        AssetSystem::Get().WaitForWorkers();
        engine.Step(1.0 / 60);
    }
    return done();
}

std::string ShippedGameRun::Play(const std::string& text, const std::string& name) {
    runner_ = std::make_unique<ScriptRunner>(engine, Script::Parse(text, name));
    UiScripting::Attach(*runner_);
    if (screenshotTaker) runner_->SetScreenshotTaker(screenshotTaker);
    StepUntil([this] { return runner_->Finished(); });
    std::string failure = runner_->Failed() ? runner_->FailureText() : std::string();
    // Running out of steps replaces any other text, so a script that needs over 40 s of game time
    // comes back as unfinished, not as passed.
    if (!runner_->Finished()) failure = "the script did not finish";
    runner_.reset();
    return failure;
}

std::string ShippedGameRun::TapLine(const Transform* t) {
    const auto* rect = t ? t->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return "";
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so half their sum is the centre: x from 100 to 200
    // gives 150, which on a 540-wide screen is 300 on the canvas.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // Script points are on the 1080-wide canvas; world units below it are the screen's pixels.
    const Screen& screen = Screen::Get();
    const Vector2 point = CanvasLayout::For(screen.Width(), screen.Height()).ScreenToCanvas({centre.x, centre.y});
    char line[64];
    std::snprintf(line, sizeof line, "tap %.0f %.0f\n", point.x, point.y);
    return line;
}

std::string ShippedGameRun::TapOn(const Transform* t, const std::string& after) {
    const std::string line = TapLine(t);
    // TapLine ends its line with a newline, so `after` starts as a script line of its own.
    return line.empty() ? "nothing to tap" : Play(line + after);
}

NoticePanelScript* ShippedGameRun::Notice() {
    Transform* panel = SceneReferenceController::PanelUiRoot()->Find("NoticePanel");
    return panel ? panel->GetGameObject()->GetComponent<NoticePanelScript>() : nullptr;
}

int ShippedGameRun::NoticeKind() {
    NoticePanelScript* notice = Notice();
    if (!notice || !notice->GetGameObject()->ActiveInHierarchy()) return -1;
    int shown = -1;
    for (std::size_t k = 0; k < notice->typeDataList.size(); ++k) {
        // A kind without target objects starts as false; otherwise an empty list would pass as
        // fully shown.
        bool all = !notice->typeDataList[k].targetObjects.empty();
        for (const Ref<GameObject>& object : notice->typeDataList[k].targetObjects)
            all = all && object && object->ActiveSelf();
        // With kinds 0 and 2 on show, the first match gives 0 and the second -2, and further
        // matches keep -2.
        if (all) shown = shown == -1 ? static_cast<int>(k) : -2;  // -2: more than one kind on show
    }
    return shown;
}

LevelCellScript* ShippedGameRun::ShowLevelCell(LevelSelectionRootScript* selection, const std::string& levelId,
                                               std::string& why, PageTurn turn) {
    if (!selection || selection->pageCellCount <= 0) {
        why = "no selection grid";
        return nullptr;
    }
    const std::vector<LevelInfo*>& listed = selection->ListedLevels();
    std::int32_t index = -1;
    // Empty entries are skipped but still take a place, so the index stays right for the page sum.
    // If an id is listed twice, the last one counts.
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i] && listed[i]->ID == levelId) index = static_cast<std::int32_t>(i);
    if (index < 0) {
        why = "the open page kind does not list " + levelId;
        return nullptr;
    }
    // Whole division: with 9 cells a page, index 20 is on page 2, counted from 0.
    const std::int32_t page = index / selection->pageCellCount;
    for (int swipes = 0; turn == PageTurn::Swipe && selection->CurrentPageIndex().Value() != page; ++swipes) {
        const bool forward = selection->CurrentPageIndex().Value() < page;
        // Tested before the drag, so with MaxPageCount 3 up to three swipes are played before
        // giving up.
        if (swipes == selection->MaxPageCount()) {
            why = "swiping did not reach page " + std::to_string(page);
            return nullptr;
        }
        if (std::string f = Play(forward ? "drag 900 1000 180 1000 0.3s\n" : "drag 180 1000 900 1000 0.3s\n");
            !f.empty()) {
            why = f;
            return nullptr;
        }
        if (!StepUntil([&] { return !selection->Busy(); })) {
            why = "the grid did not settle after a swipe";
            return nullptr;
        }
    }
    if (selection->CurrentPageIndex().Value() != page) {
        // An inactive dot is passed over, as a tap on its place would not reach it.
        PageCellScript* dot = nullptr;
        if (selection->pageCellRoot)
            for (PageCellScript* d :
                 selection->pageCellRoot->GetGameObject()->GetComponentsInChildren<PageCellScript>())
                if (d->Index() == page && d->GetGameObject()->ActiveInHierarchy()) dot = d;
        if (!dot) {
            why = "no dot for page " + std::to_string(page);
            return nullptr;
        }
        if (std::string f = TapOn(dot->GetTransform()); !f.empty()) {
            why = f;
            return nullptr;
        }
        if (!StepUntil([&] { return selection->CurrentPageIndex().Value() == page && !selection->Busy(); })) {
            why = "the selection did not turn to page " + std::to_string(page);
            return nullptr;
        }
        Frames(10);
    }
    // Cells are matched by level id and must be active, so a cell that is hidden is not returned.
    for (const Ref<LevelCellScript>& c : selection->Cells())
        if (c && c->Level() && c->Level()->ID == levelId && c->GetGameObject()->ActiveInHierarchy()) return c.Get();
    why = "page " + std::to_string(page) + " shows no cell of " + levelId;
    return nullptr;
}

}  // namespace tx::test
