/*
 * Runs short scripts through a ScriptRunner on a real engine, one frame at a time, and checks
 * which events, touches, log lines, files and failure texts come out. Start parses a text and
 * replaces the runner; a test then sets the runner's folder, taker, mapping or locators before it
 * steps, and reads the result after RunToEnd or single calls of Frame. Handlers write lines such
 * as "button.click" to the fixture's log, which is apart from the Log lines that wait-log and
 * expect-log read. The first frame starts the script, and 60 frames make one second of game time
 * at normal speed.
 */
#include "platform/backend/ScriptRunner.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/input/Input.h"
#include "platform/input/TextInputHandler.h"
#include "platform/input/PointerTestSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx::test {
namespace {

// The screen is a tenth of the canvas: canvas (540, 960) is screen pixel (54, 96).
class ScriptRunnerTest : public PointerTest {
protected:
    ScriptRunnerTest() { Screen::Get().SetScreenSize(108, 192); }

    // The new runner is built before the old one is destroyed, so both exist for a moment.
    // Anything set on the old runner is lost and has to be set again. The name test.txt is what
    // failure texts carry.
    ScriptRunner& Start(const std::string& text) {
        runner = std::make_unique<ScriptRunner>(engine, Script::Parse(text, "test.txt"));
        return *runner;
    }
    // Steps until the script is done; the number of frames it took.
    int RunToEnd(int maxFrames = 2000) {
        int frames = 0;
        // Finished is asked before each frame, so a script that is done already costs 0 frames.
        // The limit ends a script that never finishes; the result is then maxFrames.
        while (!runner->Finished() && frames < maxFrames) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // A main camera at the origin showing 10 pixels per world unit.
    Camera* MainCamera() {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        // The size is half the height of the view: 19.2 units over 192 pixels gives 10 pixels per
        // unit, with the origin at pixel (54, 96).
        camera->SetOrthographicSize(9.6f);
        camera->SetBackgroundColor(Color::Black());
        camera->GetTransform()->SetPosition({0, 0, -10});
        return camera;
    }
    // Makes a 1 by 1 sprite of one colour and stretches it to size in world units. The renderer
    // gets a plain pointer, so the sprite has to be kept in sprites for as long as it may be
    // drawn.
    SpriteRenderer* SolidSprite(const std::string& name, std::uint32_t rgba, Vector3 at, Vector2 size,
                                Transform* parent = nullptr) {
        std::vector<std::uint8_t> pixel;
        // Takes the bytes from the top down in the order red, green, blue, alpha: 0xFF0000FF
        // becomes 255, 0, 0, 255, opaque red.
        for (int shift : {24, 16, 8, 0}) pixel.push_back(static_cast<std::uint8_t>(rgba >> shift));
        sprites.push_back(std::make_unique<Sprite>(name, 1, 1, std::move(pixel), 1.0f));
        auto* go = GameObject::Create(name, parent);
        go->GetTransform()->SetPosition(at);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprites.back().get());
        renderer->SetSize(size);
        return renderer;
    }
    // Remembers where the object was clicked.
    Vector2* ClickPosition(Recorder* handler) {
        // (-1, -1) stands for no click yet. Each position has its own allocation, so the pointer
        // held by the handler stays good when the vector grows.
        positions.push_back(std::make_unique<Vector2>(-1, -1));
        Vector2* at = positions.back().get();
        handler->actions["click"] = [at](PointerEventData& d) { *at = d.position; };
        return at;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<std::unique_ptr<Vector2>> positions;
    std::unique_ptr<ScriptRunner> runner;  // goes before the engine
};

// ---- pointer input ---------------------------------------------------------------------

TEST_F(ScriptRunnerTest, TapReachesTheHandlerUnderTheMappedPointThroughTheEventSystem) {
    auto* button = UiObject<Clickable>("button", 40, 80, 60, 100);
    UiObject<Clickable>("elsewhere", 0, 0, 20, 20);
    Vector2* at = ClickPosition(button);
    Start("tap 540 960\n");
    RunToEnd();
    EXPECT_EQ(log, (EventLog{"button.down", "button.up", "button.click"}));
    EXPECT_EQ(*at, (Vector2{54, 96}));
    EXPECT_FALSE(runner->Failed());
    EXPECT_EQ(runner->ExitStatus(), 0);

    // The interface can supply its own (letterboxed) mapping.
    log.clear();
    Start("tap 100 100\n");
    // Canvas (100, 100) lands on (10 + 5, 10 + 2) = (15, 12), inside elsewhere. Set after Start,
    // because Start makes a fresh runner.
    runner->SetCanvasToScreen([](Vector2 p) { return Vector2{p.x * 0.1f + 5, p.y * 0.1f + 2}; });
    RunToEnd();
    EXPECT_EQ(log, (EventLog{"elsewhere.down", "elsewhere.up", "elsewhere.click"}));
}

TEST_F(ScriptRunnerTest, DragBeyondTheThresholdBeginsDragsAndEndsWithoutAClick) {
    auto* card = UiObject<Clickable>("card", 0, 0, 108, 192);
    // A second handler on the same object, so its drag lines carry the card's name too.
    auto* drag = Handler<Draggable>(card->GetGameObject());
    Vector2 endAt;
    drag->actions["end"] = [&](PointerEventData& d) { endAt = d.position; };
    Start("drag 100 100 900 100 6f\n");
    RunToEnd();
    EXPECT_EQ(Count("card.down"), 1);
    EXPECT_EQ(Count("card.begin"), 1);
    EXPECT_GE(Count("card.drag"), 2) << "moves over several frames";
    EXPECT_EQ(Count("card.end"), 1);
    EXPECT_EQ(Count("card.click"), 0);
    EXPECT_EQ(endAt, (Vector2{90, 10}));
}

TEST_F(ScriptRunnerTest, PinchHoldsTwoTouchesMovingApartAroundThePointAndNeverClicks) {
    UiObject<Clickable>("picture", 0, 0, 108, 192);
    struct Sample {
        int touches;
        float distance;
        Vector2 centre;
    };
    std::vector<Sample> samples;
    // Looks at the touches in each frame the engine steps. It holds samples by reference and stays
    // registered, so it also serves the second pinch below.
    engine.EveryFrame([&] {
        Sample s{Input::TouchCount(), 0, {}};
        if (s.touches == 2) {
            s.distance = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
            s.centre = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
        }
        samples.push_back(s);
    });
    Start("pinch 540 960 2 4f\n");
    RunToEnd();
    std::vector<Sample> pinching;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(pinching),
                 [](const Sample& s) { return s.touches == 2; });
    ASSERT_GE(pinching.size(), 3u);
    EXPECT_FLOAT_EQ(pinching.front().distance, 40);  // 2 × 200 canvas units
    EXPECT_FLOAT_EQ(pinching.back().distance, 80);   // twice as far apart
    for (const Sample& s : pinching) EXPECT_EQ(s.centre, (Vector2{54, 96}));
    // Both fingers go down in the same frame and lift in the same frame; a frame with a single
    // touch would fail here.
    EXPECT_TRUE(
        std::all_of(samples.begin(), samples.end(), [](const Sample& s) { return s.touches == 0 || s.touches == 2; }));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Count("picture.click"), 0);

    // Pinching together: the fingers end closer than they started.
    Start("pinch 540 960 0.5 3f\n");
    // Drops the first pinch's frames, so front and back below belong to this one: 40 pixels at the
    // start, 40 × 0.5 = 20 at the end.
    samples.clear();
    RunToEnd();
    std::vector<float> distances;
    for (const Sample& s : samples)
        if (s.touches == 2) distances.push_back(s.distance);
    ASSERT_FALSE(distances.empty());
    EXPECT_FLOAT_EQ(distances.front(), 40);
    EXPECT_FLOAT_EQ(distances.back(), 20);
}

// ---- waiting ---------------------------------------------------------------------------

struct WaitCase {
    std::string script;
    double timeScale;
    int frames;  // frames stepped when the script is done (the first frame starts it)
};

class WaitCounting : public ScriptRunnerTest, public ::testing::WithParamInterface<WaitCase> {};

// Steps all frames but the last and checks after each that the script is still running, then steps
// the last, so an end one frame early or late fails.
TEST_P(WaitCounting, EndsInExactlyTheRightFrame) {
    const WaitCase& c = GetParam();
    engine.SetTimeScale(c.timeScale);
    Start(c.script);
    for (int f = 1; f < c.frames; ++f) {
        Frame();
        ASSERT_FALSE(runner->Finished()) << c.script << " done early, in frame " << f;
    }
    Frame();
    EXPECT_TRUE(runner->Finished()) << c.script;
    EXPECT_FALSE(runner->Failed());
}

// One frame starts the script and the waits follow without a gap: 1.5 s and 3f take 90 + 3 + 1 =
// 94. At half speed 1 s takes 120 frames, plus 1. A wait of zero ends in the starting frame. In
// the last case the start and the wait account for 3 of the 5 frames and the tap for the other 2.
INSTANTIATE_TEST_SUITE_P(FramesAndGameTime, WaitCounting,
                         ::testing::Values(WaitCase{"wait 30f", 1, 31}, WaitCase{"wait 0.5s", 1, 31},
                                           WaitCase{"wait 0f", 1, 1}, WaitCase{"wait 0s", 1, 1},
                                           WaitCase{"wait 1.5s\nwait 3f", 1, 94},
                                           WaitCase{"wait 1s", 0.5, 121},  // game time runs at half speed
                                           WaitCase{"wait 30f", 0, 31},    // frames pass while the game is paused
                                           WaitCase{"tap 1 1\nwait 2f", 1, 5}));

TEST_F(ScriptRunnerTest, WaitLogEndsWhenTheLineComesFromAnyThread) {
    engine.After(0.5, [] { Log::Info("level 3 ready"); });
    Start("wait-log \"3 ready\" 2s\nwait-log worker-line 1s\n");
    for (int f = 0; f < 30; ++f) Frame();
    ASSERT_NE(runner->CurrentStep(), nullptr);
    EXPECT_EQ(runner->CurrentStep()->line, 1);
    Frame();  // the line came at the end of the last frame: seen at the start of this one
    ASSERT_NE(runner->CurrentStep(), nullptr);
    EXPECT_EQ(runner->CurrentStep()->line, 2);
    // Joined at once, so the line is in before the next frame and the test does not depend on
    // thread timing.
    std::thread([] { Log::Info("from a worker-line thread"); }).join();
    RunToEnd();
    EXPECT_TRUE(runner->Finished());
    EXPECT_FALSE(runner->Failed()) << runner->FailureText();
}

TEST_F(ScriptRunnerTest, AWaitLogCountsOnlyLinesAfterTheOneThePreviousWaitLogMatched) {
    // "level ready" comes once before the first step, and once more after a second; the
    // second wait must wait for the second line. An expect-log still sees the whole run.
    Start("wait-log \"level ready\" 3s\nwait-log \"level ready\" 3s\nexpect-log \"level ready\"\n");
    // Logged after Start but before the first frame: lines count from the moment the runner is
    // made.
    Log::Info("level ready");
    engine.After(1.0, [] { Log::Info("level ready again"); });
    Frame();
    ASSERT_NE(runner->CurrentStep(), nullptr);
    EXPECT_EQ(runner->CurrentStep()->line, 2) << "the first wait is met by the earlier line";
    // With the frame above this makes 51, short of the 60 after which the second line comes.
    for (int f = 0; f < 50; ++f) Frame();
    ASSERT_NE(runner->CurrentStep(), nullptr);
    EXPECT_EQ(runner->CurrentStep()->line, 2) << "the earlier line met the second wait too";
    RunToEnd();
    EXPECT_TRUE(runner->Finished());
    EXPECT_FALSE(runner->Failed()) << runner->FailureText();
}

TEST_F(ScriptRunnerTest, WaitLogFailsAfterItsTimeoutOfGameTime) {
    LogCapture capture;
    Start("wait 2f\nwait-log never 0.5s\nquit\n");
    const int frames = RunToEnd();
    // The starting frame, 2 of waiting and 30 for the timeout.
    EXPECT_EQ(frames, 33);  // two frames of waiting, then 0.5 s
    EXPECT_TRUE(runner->Failed());
    // The failed step ends the script, so the quit after it is never reached.
    EXPECT_FALSE(runner->QuitRequested());
    EXPECT_EQ(runner->ExitStatus(), 1);
    EXPECT_EQ(runner->FailureText(), "script: test.txt:2: wait-log: no line containing \"never\" within 0.5 s");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, runner->FailureText()));
}

struct LogCase {
    std::string before;  // logged before the runner exists
    std::string after;   // logged after it was made, before the first frame
    std::string script;
    bool succeeds;
};

class LogExpectation : public ScriptRunnerTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogExpectation, CountsLinesSinceTheScriptStartedAndNotItsOwn) {
    const LogCase& c = GetParam();
    TempFolder folder;
    if (!c.before.empty()) Log::Info(c.before);
    Start(c.script);
    runner->SetScreenshotFolder(folder.Path());
    // Stands in for the real picture and reports success, so the screenshot case can fail in its
    // expect-log only.
    runner->SetScreenshotTaker([](const std::filesystem::path&) { return true; });
    if (!c.after.empty()) Log::Warning(c.after);
    RunToEnd();
    EXPECT_EQ(!runner->Failed(), c.succeeds) << c.script << ": " << runner->FailureText();
}

// The screenshot case expects failure: text the runner itself logs does not count. In the last
// case quit ends the script, so the expect-log after it never gets to fail.
INSTANTIATE_TEST_SUITE_P(Lines, LogExpectation,
                         ::testing::Values(LogCase{"", "save loaded", "expect-log save", true},
                                           LogCase{"save loaded", "", "expect-log save", false},
                                           LogCase{"", "", "expect-log anything", false},
                                           LogCase{"", "", "screenshot a\nexpect-log a.png", false},
                                           LogCase{"", "", "quit\nexpect-log never", true}));

// ---- screenshots -----------------------------------------------------------------------

TEST_F(ScriptRunnerTest, ScreenshotWritesThePictureOnScreenAsAPng) {
    TempFolder folder;
    MainCamera();
    SolidSprite("Red", 0xFF0000FF, {0, 0, 0}, {4, 4});
    RenderService::Get().SetEnabled(true);
    Start("wait 1f\nscreenshot first\n");
    // Neither made nor here exists yet; the runner has to create both.
    runner->SetScreenshotFolder(folder.Path() / "made" / "here");
    RunToEnd();
    ASSERT_FALSE(runner->Failed()) << runner->FailureText();

    const auto path = folder.Path() / "made" / "here" / "first.png";
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, whatever format
    // the PNG was loaded in.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 108);
    EXPECT_EQ(picture->h, 192);
    std::set<std::uint32_t> colours;
    const auto* bytes = static_cast<const std::uint8_t*>(picture->pixels);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            // Rows are pitch bytes apart, which may be more than width × 4.
            const std::uint8_t* p = bytes + y * picture->pitch + x * 4;
            colours.insert(std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
        }
    // Pixel (54, 96) is the world origin, in the middle of the red sprite, which covers 40 × 40
    // pixels.
    const std::uint8_t* centre = bytes + 96 * picture->pitch + 54 * 4;
    EXPECT_EQ((std::vector<int>{centre[0], centre[1], centre[2]}), (std::vector<int>{255, 0, 0}));
    SDL_FreeSurface(picture);
    EXPECT_GE(colours.size(), 2u) << "one colour all over";
}

TEST_F(ScriptRunnerTest, AScreenshotThatCannotBeWrittenFailsTheStep) {
    TempFolder folder;
    Start("screenshot shot\ntap 1 1\n");
    runner->SetScreenshotFolder(folder.Path());
    std::filesystem::path asked;
    runner->SetScreenshotTaker([&](const std::filesystem::path& path) {
        asked = path;
        return false;
    });
    RunToEnd();
    EXPECT_EQ(asked, folder.Path() / "shot.png");
    EXPECT_TRUE(runner->Failed());
    EXPECT_NE(runner->FailureText().find("test.txt:1: screenshot: cannot write"), std::string::npos);
}

// ---- tap-object ------------------------------------------------------------------------

TEST_F(ScriptRunnerTest, TapObjectTapsTheCentreOfAWorldObjectThroughTheCamera) {
    MainCamera();
    PhysicsRaycaster2D::Get();
    // A collider alone, hit through the physics raycaster: world (2, 3) is screen (74, 126).
    auto* door = GameObject::Create("Door");
    // 54 + 2 × 10 = 74 and 96 + 3 × 10 = 126; screen y grows upwards like world y.
    door->GetTransform()->SetPosition({2, 3, 0});
    door->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    Vector2* doorAt = ClickPosition(Handler<Clickable>(door));
    // A sprite found by its path, centred at world (-2, -3): screen (34, 66).
    auto* root = GameObject::Create("Root");
    auto* lamp = SolidSprite("Lamp", 0xFFFFFFFF, {-2, -3, 0}, {2, 2}, root->GetTransform());
    // The lamp has no collider, so its place on screen is given by hand: 2 units are 20 pixels, 10
    // to each side of (34, 66).
    world.Add(lamp->GetGameObject(), 24, 56, 44, 76);
    Vector2* lampAt = ClickPosition(Handler<Clickable>(lamp->GetGameObject()));

    Start("tap-object Door\ntap-object Root/Lamp\n");
    RunToEnd();
    ASSERT_FALSE(runner->Failed()) << runner->FailureText();
    EXPECT_EQ(Count("Door.click"), 1);
    EXPECT_EQ(*doorAt, (Vector2{74, 126}));
    EXPECT_EQ(Count("Lamp.click"), 1);
    EXPECT_EQ(*lampAt, (Vector2{34, 66}));
}

TEST_F(ScriptRunnerTest, AddedLocatorsAreAskedFirstAndTheTapLandsOnTheVisiblePart) {
    MainCamera();
    // The world locator could place it too (its sprite), but the added one answers first.
    auto* panel = UiObject<Clickable>("Panel", 0, 0, 108, 192);
    auto* sprite = SolidSprite("Lamp", 0xFFFFFFFF, {0, 0, 0}, {2, 2});
    // The panel gets a sprite so that the world locator has an answer too; without it the order of
    // the locators would not be tested.
    panel->GetGameObject()->AddComponent<SpriteRenderer>()->SetSprite(sprite->GetSprite());
    ASSERT_TRUE(ScriptRunner::LocateInWorld(*panel->GetGameObject()).has_value());
    Vector2* at = ClickPosition(panel);
    Start("tap-object Panel\n");
    runner->AddLocator([](GameObject& object) -> std::optional<ScreenBox> {
        if (object.Name() != "Panel") return std::nullopt;
        // Only the part on screen counts: x 0 to 60 and y 100 to 120 have their centre at (30,
        // 110). The centre of the whole box would be (10, 110).
        return ScreenBox{{-40, 100}, {60, 120}};  // partly off the left edge
    });
    RunToEnd();
    ASSERT_FALSE(runner->Failed()) << runner->FailureText();
    EXPECT_EQ(*at, (Vector2{30, 110}));
}

struct UnreachableCase {
    std::string name;
    // Takes the base fixture, since TapObjectFails is declared only after this struct; the cases
    // that need Place cast it back.
    std::function<void(ScriptRunnerTest&)> setUp;
    std::string reason;
};

class TapObjectFails : public ScriptRunnerTest, public ::testing::WithParamInterface<UnreachableCase> {
public:
    void Place(const std::string& name, Vector3 at, bool active = true) {
        MainCamera();
        SolidSprite(name, 0xFFFFFFFF, at, {1, 1})->GetGameObject()->SetActive(active);
    }
};

TEST_P(TapObjectFails, NamingTheObjectAndTheLine) {
    const UnreachableCase& c = GetParam();
    c.setUp(*this);
    // Covers the whole screen, so a tap that went out anywhere on it would leave a line in the
    // log.
    UiObject<Clickable>("everywhere", 0, 0, 108, 192);
    Start("wait 1f\ntap-object " + c.name + "\n");
    RunToEnd();
    EXPECT_TRUE(runner->Failed());
    EXPECT_EQ(runner->FailureText().rfind("script: test.txt:2: tap-object: ", 0), 0u) << runner->FailureText();
    EXPECT_NE(runner->FailureText().find("\"" + c.name + "\""), std::string::npos) << runner->FailureText();
    EXPECT_NE(runner->FailureText().find(c.reason), std::string::npos) << runner->FailureText();
    EXPECT_TRUE(log.empty()) << "nothing was tapped";
}

// Hidden exists but is inactive, and reads the same as Nobody. Far is 100 units to the right, at x
// = 54 + 1000 on a screen 108 wide. Empty has nothing to measure; NoCamera has a collider, but no
// camera to turn its place into pixels.
INSTANTIATE_TEST_SUITE_P(
    Objects, TapObjectFails,
    ::testing::Values(
        UnreachableCase{"Nobody", [](ScriptRunnerTest&) {}, "no live active object"},
        UnreachableCase{"Hidden",
                        [](ScriptRunnerTest& t) {
                            static_cast<TapObjectFails&>(t).Place("Hidden", {0, 0, 0}, false);
                        },
                        "no live active object"},
        UnreachableCase{"Far",
                        [](ScriptRunnerTest& t) {
                            static_cast<TapObjectFails&>(t).Place("Far", {100, 0, 0});
                        },
                        "not on screen"},
        UnreachableCase{"Empty", [](ScriptRunnerTest&) { GameObject::Create("Empty"); }, "nothing can locate"},
        UnreachableCase{"NoCamera",
                        [](ScriptRunnerTest&) { GameObject::Create("NoCamera")->AddComponent<BoxCollider2D>(); },
                        "nothing can locate"}));

// ---- text entry --------------------------------------------------------------------------

// Writes down what reaches it while it has the focus.
class TextSink : public Component, public TextInputHandler {
public:
    void OnTextInput(std::string_view utf8) override { heard.push_back("text " + std::string(utf8)); }
    void OnKeyInput(InputKey key) override { heard.push_back(key == InputKey::Enter ? "enter" : "backspace"); }
    std::vector<std::string> heard;
};

TEST_F(ScriptRunnerTest, TypeAndKeyGoToTheFocusedObjectEachInOneFrame) {
    auto* sink = GameObject::Create("field")->AddComponent<TextSink>();
    Start("type 林小雨\ntype 123\nkey backspace 2\nkey enter\n");
    Frame();
    EXPECT_TRUE(sink->heard.empty()) << "nothing has the focus yet: the text is dropped";
    EventSystem::Get().SetFocus(sink->GetGameObject());
    // One frame for the text, one for each of the two backspaces and one for enter.
    EXPECT_EQ(RunToEnd(), 4);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"text 123", "backspace", "backspace", "enter"}));
    EXPECT_FALSE(runner->Failed());
}

// ---- ending ----------------------------------------------------------------------------

TEST_F(ScriptRunnerTest, QuitEndsTheRunSuccessfullyAndLaterStepsNeverRun) {
    UiObject<Clickable>("button", 0, 0, 108, 192);
    Start("wait 2f\nquit\ntap 540 960\n");
    // One frame to start and two of waiting; quit runs in the third and takes no frame of its own.
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_TRUE(runner->QuitRequested());
    EXPECT_EQ(runner->ExitStatus(), 0);
    engine.StepFrames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScriptRunnerTest, AbortFailsTheStepStillRunningOrNextToRun) {
    Start("wait 1f\nwait 10s\n");
    EXPECT_EQ(runner->CurrentStep(), nullptr);
    engine.StepFrames(5);
    ASSERT_NE(runner->CurrentStep(), nullptr);
    EXPECT_EQ(runner->CurrentStep()->line, 2);
    runner->Abort("the run ended after 5 frames");
    EXPECT_TRUE(runner->Finished());
    EXPECT_EQ(runner->FailureText(), "script: test.txt:2: the run ended after 5 frames");

    Start("tap 1 1\n");
    // No frame has run, so the step next in turn, the first, is blamed.
    runner->Abort("stopped before it began");
    EXPECT_EQ(runner->FailureText(), "script: test.txt:1: stopped before it began");
    Start("");
    Frame();
    // A script that has finished keeps its result; Abort changes nothing.
    runner->Abort("too late");
    EXPECT_FALSE(runner->Failed()) << "an empty script is done at once";
}

}  // namespace
}  // namespace tx::test
