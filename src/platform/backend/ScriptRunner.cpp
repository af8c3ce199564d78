/*
 * Each input poll resumes the current step where the last poll left it, so a script plays over
 * many frames without blocking the game. A step is a small state machine: Tick calls Run, which
 * returns false to be called again next poll and true to let the next step start at once. Between
 * polls its progress lives in stage_ and the other step fields, which Tick and Run reset as a step
 * begins. Log lines travel separately, from a listener on whichever thread logs into a shared,
 * locked book that the log steps search. Failing and quitting both end the run by setting
 * finished_, which stops Tick for good.
 */
#include "platform/backend/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputQueue.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace tx {
namespace {

// Clocks add up frame times in floating point: 90 steps of 1/60 s make 1.5 s.
constexpr double kTimeTolerance = 1e-9;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// to_string gives six decimals, so 1.5 becomes "1.500000" and is cut to "1.5 s". Trimming zeros
// stops at the point, so 10 ends as "10 s" and keeps its own zero.
std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

std::string Describe(const ScriptTime& time) {
    return time.inFrames ? std::to_string(time.frames) + " frames" : Seconds(time.seconds);
}

}  // namespace

// Lines logged since the runner was made; the log calls listeners from any thread.
// The runner's own lines are left out, so that waiting for a text never matches the runner
// reporting it.
struct ScriptRunner::LogBook {
    std::mutex mutex;
    // Guarded by mutex. Lines are only appended, so the indices in scanned_ and pastMatch_ stay
    // valid for the whole run.
    std::vector<std::string> lines;
    std::thread::id owner = std::this_thread::get_id();
    bool muted = false;  // only read and written on the owner's thread
};

ScriptRunner::ScriptRunner(Engine& engine, Script script)
    : engine_(engine),
      script_(std::move(script)),
      canvasToScreen_(&ScriptRunner::DefaultCanvasToScreen),
      screenshotTaker_(&Backend::SaveRenderedFrame),
      book_(std::make_shared<LogBook>()) {
    // The listener holds its own reference to the book and not the runner, so a call on another
    // thread never touches a destroyed runner.
    listenerId_ = Log::AddListener([book = book_](LogLevel, std::string_view text) {
        // The thread is compared first so that other threads never read muted, which has no lock.
        // Their lines are still recorded while the runner is reporting.
        if (std::this_thread::get_id() == book->owner && book->muted) return;
        std::lock_guard lock(book->mutex);
        book->lines.emplace_back(text);
    });
    // This callback captures the runner itself, so the destructor has to remove it while the queue
    // still exists.
    pollerId_ = engine.Service<InputQueue>().AddPoller([this] { Tick(); });
}

ScriptRunner::~ScriptRunner() {
    Log::RemoveListener(listenerId_);
    if (Engine::TryCurrent() == &engine_)
        if (InputQueue* queue = engine_.FindService<InputQueue>()) queue->RemovePoller(pollerId_);
}

void ScriptRunner::SetCanvasToScreen(CanvasToScreen mapping) {
    // An empty function restores the default, so canvasToScreen_ can be called without a check.
    canvasToScreen_ = mapping ? std::move(mapping) : CanvasToScreen(&ScriptRunner::DefaultCanvasToScreen);
}

Vector2 ScriptRunner::DefaultCanvasToScreen(Vector2 canvas) {
    const Screen& screen = Screen::Get();
    return {canvas.x * static_cast<float>(screen.Width()) / kCanvasWidth,
            canvas.y * static_cast<float>(screen.Height()) / kCanvasHeight};
}

void ScriptRunner::AddLocator(Locator locator) {
    if (locator) locators_.push_back(std::move(locator));
}

std::optional<ScreenBox> ScriptRunner::LocateInWorld(GameObject& object) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    std::optional<std::pair<Vector2, Vector2>> world;
    if (const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->IsActiveAndEnabled()) {
        const Vector2 size = sprite->DrawnSize();
        if (size.x > 0 && size.y > 0) {
            const Bounds b = sprite->WorldBounds();
            world.emplace(b.min, b.max);
        }
    }
    // The collider is tried only when no active sprite with a positive drawn size was found. The
    // first collider that takes part decides; the others are not merged into the box.
    if (!world)
        for (Collider2D* collider : object.GetComponents<Collider2D>())
            if (collider->TakesPart()) {
                const Bounds2D b = collider->Bounds();
                world.emplace(b.min, b.max);
                break;
            }
    if (!world) return std::nullopt;
    const float z = object.GetTransform()->Position().z;
    const Vector3 a = camera->WorldToScreenPoint({world->first.x, world->first.y, z});
    const Vector3 b = camera->WorldToScreenPoint({world->second.x, world->second.y, z});
    // Projection can swap the corners, for example under a rotated camera, so minimum and maximum
    // are taken again in screen space.
    return ScreenBox{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

const ScriptStep* ScriptRunner::CurrentStep() const {
    if (!started_ || finished_ || index_ >= script_.Steps().size()) return nullptr;
    return &script_.Steps()[index_];
}

void ScriptRunner::Abort(const std::string& reason) {
    if (finished_) return;
    // Tick finishes as soon as the last step is done, so this is reached only by an empty script
    // aborted before its first poll. That counts as success.
    if (index_ >= script_.Steps().size()) {
        Finish();
        return;
    }
    Fail(script_.Steps()[index_], reason);
}

void ScriptRunner::Tick() {
    if (finished_) return;
    started_ = true;
    while (!finished_) {
        if (index_ >= script_.Steps().size()) {
            Finish();
            return;
        }
        // False means either "continue next poll" or "the run has ended". In both cases index_
        // stays on this step.
        if (!Run(script_.Steps()[index_])) return;
        ++index_;
        stage_ = 0;
    }
}

// Frames are counted from the poll that began the step: 30 frames begun at frame 100 are over at
// frame 130.
bool ScriptRunner::Elapsed(const ScriptTime& time) const {
    if (time.inFrames) return engine_.FrameCount() - startFrame_ >= static_cast<std::uint64_t>(time.frames);
    return engine_.Time() - startTime_ >= time.seconds - kTimeTolerance;
}

int ScriptRunner::GestureMoves(const ScriptTime& time) const {
    if (time.inFrames) return static_cast<int>(std::max<long>(kMinGestureMoves, time.frames));
    const int fps = engine_.TargetFrameRate() > 0 ? engine_.TargetFrameRate() : 60;
    // Rounds up so that a gesture is not shorter than asked: 0.3 s at 60 frames per second is 18
    // moves. The tolerance keeps a product a hair above 18 from becoming 19.
    return std::max(kMinGestureMoves, static_cast<int>(std::ceil(time.seconds * fps - kTimeTolerance)));
}

// A step that waits searches only lines added since its previous poll, because scanned_ moves to
// the end each time. Run sets scanned_ back to 0 for a new step, while pastMatch_ carries over:
// after a match at index 4, the next wait-log starts at index 5, even if later lines were already
// scanned.
bool ScriptRunner::Logged(const std::string& text, bool afterLastMatch) {
    std::lock_guard lock(book_->mutex);
    const auto& lines = book_->lines;
    const std::size_t from = std::min(std::max(scanned_, afterLastMatch ? pastMatch_ : std::size_t{0}), lines.size());
    const auto it = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
    scanned_ = lines.size();
    if (it == lines.end()) return false;
    if (afterLastMatch) pastMatch_ = static_cast<std::size_t>(it - lines.begin()) + 1;
    return true;
}

bool ScriptRunner::TapAt(Vector2 screen) {
    // The stage advances on every call, so three polls make a tap: press, release, done. The move
    // comes first so that the pointer is already at the point when the press arrives.
    switch (stage_++) {
        case 0:
            InputQueue::Feed(InputEvent::MouseMove(screen));
            InputQueue::Feed(InputEvent::MouseDown(screen));
            return false;
        case 1: InputQueue::Feed(InputEvent::MouseUp(screen)); return false;
        default: return true;
    }
}

bool ScriptRunner::Gesture(const ScriptStep& step) {
    const bool pinch = step.kind == ScriptStepKind::Pinch;
    // The count is fixed at the start, so a later change of the target frame rate cannot disturb a
    // gesture under way.
    if (stage_ == 0) moves_ = GestureMoves(step.time);
    const int stage = stage_++;
    // With 18 moves, stage 0 presses, stages 1 to 18 move, stage 19 releases and stage 20 reports
    // the step done.
    if (stage > moves_ + 1) return true;
    const bool release = stage == moves_ + 1;
    // Capping the stage keeps the release at t = 1, the same place as the last move. moves_ is at
    // least kMinGestureMoves, so the division is sound.
    const float t = static_cast<float>(std::min(stage, moves_)) / static_cast<float>(moves_);
    if (!pinch) {
        const Vector2 at = canvasToScreen_(Vector2::Lerp(step.from, step.to, t));
        if (stage == 0) InputQueue::Feed(InputEvent::MouseMove(at));
        InputQueue::Feed(stage == 0 ? InputEvent::MouseDown(at)
                         : release  ? InputEvent::MouseUp(at)
                                    : InputEvent::MouseMove(at));
        return false;
    }
    // The radius changes linearly in canvas units: for scale 2 it goes from 200 through 300
    // halfway to 400. The fingers lie left and right of the centre.
    const float radius = kPinchStartRadius * (1 + (step.scale - 1) * t);
    for (int finger = 0; finger < 2; ++finger) {
        const Vector2 at = canvasToScreen_(step.from + Vector2{finger == 0 ? -radius : radius, 0});
        InputQueue::Feed(stage == 0 ? InputEvent::TouchBegin(finger, at)
                         : release  ? InputEvent::TouchEnd(finger, at)
                                    : InputEvent::TouchMove(finger, at));
    }
    return false;
}

bool ScriptRunner::Run(const ScriptStep& step) {
    const bool first = stage_ == 0;
    // A step that spans several polls must leave stage_ above 0, or its start time would be reset
    // on each poll and its wait would never end.
    if (first) {
        startFrame_ = engine_.FrameCount();
        startTime_ = engine_.Time();
        scanned_ = 0;
    }
    switch (step.kind) {
        case ScriptStepKind::Wait: stage_ = 1; return Elapsed(step.time);
        case ScriptStepKind::Tap:
            if (first) point_ = canvasToScreen_(step.from);
            return TapAt(point_);
        case ScriptStepKind::Drag:
        case ScriptStepKind::Pinch: return Gesture(step);
        case ScriptStepKind::TapObject: {
            // The object is looked up only for the press. The release reuses the stored point, so
            // the object may move or vanish in between.
            if (!first) return TapAt(point_);
            GameObject* object = GameObject::Find(step.text);
            if (!object) {
                Fail(step, "tap-object: no live active object " + Quoted(step.text));
                return false;
            }
            std::optional<ScreenBox> rect;
            for (const Locator& locate : locators_)
                if ((rect = locate(*object))) break;
            if (!rect) rect = LocateInWorld(*object);
            if (!rect) {
                Fail(step, "tap-object: nothing can locate " + Quoted(step.text) +
                               " on screen (it has no sprite, collider or interface rectangle)");
                return false;
            }
            const Screen& screen = Screen::Get();
            // Clipping a box from x 1000 to 1200 on a screen 1080 wide leaves 1000 to 1080, so the
            // tap lands at 1040. A box wholly outside, such as 1100 to 1200, comes out with its
            // maximum below its minimum, which the next test detects.
            const ScreenBox visible{{std::max(rect->min.x, 0.f), std::max(rect->min.y, 0.f)},
                                    {std::min(rect->max.x, static_cast<float>(screen.Width())),
                                     std::min(rect->max.y, static_cast<float>(screen.Height()))}};
            if (visible.max.x < visible.min.x || visible.max.y < visible.min.y) {
                Fail(step, "tap-object: " + Quoted(step.text) + " is not on screen");
                return false;
            }
            point_ = visible.Center();
            return TapAt(point_);
        }
        case ScriptStepKind::Type:
        case ScriptStepKind::Key:
            // Fed in one frame, handled in that frame's input phase; done the frame after.
            if (stage_++ > 0) return true;
            if (step.kind == ScriptStepKind::Type) {
                InputQueue::Feed(InputEvent::Text(step.text));
            } else {
                const InputKey key = Script::KeyNamed(step.text).value_or(InputKey::Backspace);
                for (int i = 0; i < step.times; ++i) InputQueue::Feed(InputEvent::Key(key));
            }
            return false;
        case ScriptStepKind::WaitLog:
            stage_ = 1;
            // The log is searched before the time is checked, so a line that arrived by the final
            // poll still counts.
            if (Logged(step.text, true)) return true;
            if (Elapsed(step.time))
                Fail(step, "wait-log: no line containing " + Quoted(step.text) + " within " + Describe(step.time));
            return false;
        case ScriptStepKind::ExpectLog:
            if (Logged(step.text, false)) return true;
            Fail(step, "expect-log: no line containing " + Quoted(step.text) + " was logged");
            return false;
        case ScriptStepKind::ExpectNoLog:
            if (!Logged(step.text, false)) return true;
            Fail(step, "expect-no-log: a line containing " + Quoted(step.text) + " was logged");
            return false;
        case ScriptStepKind::Screenshot: {
            std::error_code error;
            std::filesystem::create_directories(screenshotFolder_, error);
            // A name that already ends in ".png" is kept, so the extension is not doubled.
            const std::string name = step.text.ends_with(".png") ? step.text : step.text + ".png";
            const std::filesystem::path path = screenshotFolder_ / name;
            if (error) {
                Fail(step, "screenshot: cannot make the folder " + screenshotFolder_.string() + ": " + error.message());
                return false;
            }
            if (!screenshotTaker_(path)) {
                Fail(step, "screenshot: cannot write " + path.string());
                return false;
            }
            Say(LogLevel::Info, "script: screenshot " + path.string());
            return true;
        }
        case ScriptStepKind::Quit:
            quit_ = true;
            Say(LogLevel::Info, "script: " + script_.File() + ":" + std::to_string(step.line) + ": quit");
            // Ends the run without Finish, so "every step done" is not logged. failed_ stays false
            // and the exit status is 0.
            finished_ = true;
            return false;
    }
    return true;
}

void ScriptRunner::Fail(const ScriptStep& step, const std::string& reason) {
    failed_ = true;
    finished_ = true;
    failure_ = "script: " + script_.File() + ":" + std::to_string(step.line) + ": " + reason;
    Say(LogLevel::Error, failure_);
}

void ScriptRunner::Finish() {
    finished_ = true;
    Say(LogLevel::Info, "script: " + script_.File() + ": every step done");
}

// Must run on the thread that made the runner, since muted is unlocked and the listener honours it
// only there.
void ScriptRunner::Say(LogLevel level, const std::string& text) {
    book_->muted = true;
    if (level == LogLevel::Error)
        Log::Error(text);
    else
        Log::Info(text);
    book_->muted = false;
}

}  // namespace tx
