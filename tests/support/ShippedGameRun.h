#pragma once
// One run of the game on the shipped content, for end-to-end tests: the stage, the save in a
// folder of the test's, the statistics and strings of the content folder, the packed content
// through the asset system, and the scene manager with its persistent assets (the level manager
// among them) on a 540 × 960 screen, with the game's players of the lower layers' roles
// (GameRoles, as the boot object owns them). Scripted runs play on it; error lines are collected.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/GameRoles.h"
#include "platform/assets/AssetHandle.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"

namespace tx {

class GameConfig;
class LevelCellScript;
class LevelSelectionRootScript;
class MLSController;
class NoticePanelScript;
class ScriptRunner;
class Transform;
class StatsManager;

namespace test {

struct ShippedGameOptions {
    std::optional<DateTime> deviceClock;         // the device's clock stands here (else the machine's)
    bool remoteStats = false;                    // merge the remote statistics table
    bool gameConfig = false;                     // load the game's configuration
    bool drawFrames = false;                     // draw every frame (screenshots of the frame)
    bool tutorial = false;                       // the first-play guidance runs (else it is switched off)
    std::function<void(GameConfig&)> configure;  // changes the loaded configuration (with gameConfig)

    // The screen in pixels (0: 540 × 960) and its unsafe edges (none).
    int screenWidth = 0, screenHeight = 0;
    ScreenInsets safeAreaInsets;
};

class ShippedGameRun {
public:
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;

    explicit ShippedGameRun(const std::filesystem::path& saveFolder, const ShippedGameOptions& options = {});
    virtual ~ShippedGameRun();

    // The content folder of the source tree, and that content packed once for the test run.
    static const std::filesystem::path& ContentFolder();
    static const std::filesystem::path& PackedContent();

    void Frames(int n, double dt = 1.0 / 60);
    // Steps until `done` (loads finish on worker threads); false after 40 s of game time.
    bool StepUntil(const std::function<bool()>& done);
    // Plays a scripted run of `text` to its end; the failure text, or "" when it passed.
    // Screenshots go through `screenshotTaker` when one is set.
    std::string Play(const std::string& text, const std::string& name = "run.txt");
    // The "tap X Y" line for the centre of an interface object on screen ("" when it has no
    // rectangle), and that tap played, then `after`; "nothing to tap" without a rectangle.
    static std::string TapLine(const Transform* t);
    std::string TapOn(const Transform* t, const std::string& after = "wait 2f\n");

    // The notice panel, and the notice kind on show: -1 when the panel is closed, -2 when more
    // than one kind shows.
    static NoticePanelScript* Notice();
    static int NoticeKind();
    // With a page kind open on the selection screen, turns to the page that lists `levelId` as a
    // player would (tapping its page dot, or swiping the grid page by page), and gives its cell on
    // show (nullptr, and the reason in `why`, when the open kind does not list the level or the
    // page does not come).
    enum class PageTurn { Dot, Swipe };
    LevelCellScript* ShowLevelCell(LevelSelectionRootScript* selection, const std::string& levelId, std::string& why,
                                   PageTurn turn = PageTurn::Dot);

    Engine engine;
    GameRoles roles;
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<MLSController> strings;
    bool booted = false;
    std::vector<std::string> errors;
    std::function<bool(const std::filesystem::path&)> screenshotTaker;

private:
    AssetHandle configLoad_;
    AssetHandle managerLoad_;
    std::unique_ptr<ScriptRunner> runner_;
    std::uint64_t errorsId_ = 0;
};

}  // namespace test
}  // namespace tx
