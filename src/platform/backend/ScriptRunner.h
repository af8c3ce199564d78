#pragma once
// Plays a Script against the running game, one step after another, frame by frame.
//
// The runner feeds its input through the InputQueue (a poller: it acts at the start of each
// frame's input phase, so its input is handled in that same frame and it sees everything the
// previous frame did and drew). It starts in the first frame after it was made. A step that
// finishes lets the next one start in the same frame; a tap presses in one frame, releases in
// the next, and is done the frame after, so a following screenshot shows its effect. "type"
// and "key" feed their text or key presses in one frame (to whatever object has the focus
// then) and are done the frame after.
//
// Canvas points are mapped to screen pixels by a settable function; the default scales the
// 1080 × 1920 reference space to the screen (no letterbox). "tap-object" looks up a live
// active object by name or path and asks the locators for its screen rectangle: those added
// with AddLocator first, in the order added, then the world locator (a sprite renderer's
// bounds, else a 2D collider's, through the main camera). It taps the centre of the part of
// the rectangle that is on screen.
//
// Log lines count from the moment the runner is made (any thread). Every failure is logged
// as "script: <file>:<line>: <reason>" and ends the run; ExitStatus() is then 1, else 0.
// Destroy the runner before its engine.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Script.h"
#include "platform/core/Log.h"
#include "platform/core/Vector2.h"

namespace tx {

class Engine;
class GameObject;

// A rectangle in screen pixels (origin lower left).
struct ScreenBox {
    Vector2 min, max;
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Empty() const { return !(max.x > min.x) || !(max.y > min.y); }
};

class ScriptRunner {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    // Half the distance between the two fingers of a pinch when it starts, in canvas units.
    static constexpr float kPinchStartRadius = 200;
    // Moves of a drag or pinch: at least this many frames, however short its time.
    static constexpr int kMinGestureMoves = 2;

    using CanvasToScreen = std::function<Vector2(Vector2)>;
    using Locator = std::function<std::optional<ScreenBox>(GameObject&)>;
    using ScreenshotTaker = std::function<bool(const std::filesystem::path&)>;

    ScriptRunner(Engine& engine, Script script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    void SetCanvasToScreen(CanvasToScreen mapping);
    // The reference space scaled to the current screen size.
    static Vector2 DefaultCanvasToScreen(Vector2 canvas);
    Vector2 CanvasToScreenPoint(Vector2 canvas) const { return canvasToScreen_(canvas); }

    void AddLocator(Locator locator);
    // The world locator: sprite renderer bounds, else 2D collider bounds, through the main camera.
    static std::optional<ScreenBox> LocateInWorld(GameObject& object);

    // Where screenshots go (made if missing; default: the current folder).
    void SetScreenshotFolder(std::filesystem::path folder) { screenshotFolder_ = std::move(folder); }
    // Writes the picture on screen to a PNG; default: the render service's frame.
    void SetScreenshotTaker(ScreenshotTaker taker) { screenshotTaker_ = std::move(taker); }

    const Script& GetScript() const { return script_; }
    // Every step ran, a quit step came, or a step failed.
    bool Finished() const { return finished_; }
    bool Failed() const { return failed_; }
    bool QuitRequested() const { return quit_; }
    const std::string& FailureText() const { return failure_; }
    int ExitStatus() const { return failed_ ? 1 : 0; }
    // The step running now (null before the start and when finished).
    const ScriptStep* CurrentStep() const;

    // The run is ending before the script did (frame limit, window closed): the step running
    // (or the next one) fails with `reason`. Nothing happens once finished.
    void Abort(const std::string& reason);

private:
    struct LogBook;

    void Tick();
    bool Run(const ScriptStep& step);  // true when the step is done
    bool Gesture(const ScriptStep& step);
    bool TapAt(Vector2 screen);
    // Whether a line containing `text` was logged (after the last wait-log match when asked).
    bool Logged(const std::string& text, bool afterLastMatch);
    bool Elapsed(const ScriptTime& time) const;
    int GestureMoves(const ScriptTime& time) const;
    void Fail(const ScriptStep& step, const std::string& reason);
    void Finish();
    void Say(LogLevel level, const std::string& text);

    Engine& engine_;
    Script script_;
    CanvasToScreen canvasToScreen_;
    std::vector<Locator> locators_;
    std::filesystem::path screenshotFolder_ = ".";
    ScreenshotTaker screenshotTaker_;
    std::shared_ptr<LogBook> book_;
    std::uint64_t listenerId_ = 0;
    std::uint64_t pollerId_ = 0;

    std::size_t index_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool failed_ = false;
    bool quit_ = false;
    std::string failure_;

    // The state of the step running now.
    int stage_ = 0;
    int moves_ = 0;
    std::uint64_t startFrame_ = 0;
    double startTime_ = 0;
    Vector2 point_;
    std::size_t scanned_ = 0;
    std::size_t pastMatch_ = 0;  // lines after the one the last wait-log matched
};

}  // namespace tx
