/*
 * Opens a HeadlessBackend on a real Engine, steps it and checks what can be seen from outside: the
 * SDL driver, the Screen size, the RenderService state, the PNG on disk and the quit request. SDL,
 * Screen and RenderService are shared by the whole process, so each test that opens the back-end
 * also gets it closed again, by scope or by Close. A table of texts then checks WindowSize::Parse
 * on its own, with no back-end.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

// The test sees what the back-end does with no SDL_VIDEODRIVER set; the caller's is put back.
class UnsetVideoDriver {
public:
    UnsetVideoDriver() {
        // The value is copied into a string because the pointer from getenv need not stay valid
        // after unsetenv.
        if (const char* v = std::getenv("SDL_VIDEODRIVER")) saved_ = v;
        unsetenv("SDL_VIDEODRIVER");
    }
    ~UnsetVideoDriver() {
        // A variable that was not set before stays unset; an empty one comes back as empty.
        if (saved_) setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
    }

private:
    std::optional<std::string> saved_;
};

TEST(HeadlessBackend, OpensWithTheDummyDriverAtItsSizeAndScreenshotsTheFrame) {
    UnsetVideoDriver noDriver;
    test::TempFolder folder;
    {
        HeadlessBackend backend(HeadlessOptions{{120, 200}, false});
        Engine engine;
        std::string error;
        ASSERT_TRUE(backend.Open(engine, error)) << error;
        ASSERT_NE(SDL_GetCurrentVideoDriver(), nullptr);
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
        EXPECT_EQ(Screen::Get().Width(), 120);
        EXPECT_EQ(Screen::Get().Height(), 200);
        EXPECT_TRUE(RenderService::Get().Enabled());

        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetBackgroundColor({0, 0, 1, 1});
        // Each frame adds 1/60 s whatever the real time, so three give 0.05 s.
        for (int i = 0; i < 3; ++i) backend.RunFrame(engine);
        EXPECT_DOUBLE_EQ(engine.Time(), 3.0 / 60);  // fixed steps of the target frame rate
        EXPECT_EQ(RenderService::Get().FramesRendered(), 3u);

        const auto path = folder.Path() / "frame.png";
        ASSERT_TRUE(backend.Screenshot(path));
        SDL_Surface* picture = IMG_Load(path.string().c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, 120);
        EXPECT_EQ(picture->h, 200);
        SDL_FreeSurface(picture);
        EXPECT_FALSE(backend.Screenshot(folder.Path() / "no-such-folder" / "x.png"));

        // SDL's quit event (what Ctrl+C sends) asks the run to stop.
        EXPECT_FALSE(backend.QuitRequested());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // The pushed event only waits in SDL's queue; this frame reads it and raises the request.
        backend.RunFrame(engine);
        EXPECT_TRUE(backend.QuitRequested());
    }
    // Runs after the block, when the back-end's destructor has closed SDL's video part.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "closed with the back-end";
}

TEST(HeadlessBackend, DefaultsToAPortraitPhoneScreen) {
    UnsetVideoDriver noDriver;
    HeadlessBackend backend;
    Engine engine;
    std::string error;
    ASSERT_TRUE(backend.Open(engine, error)) << error;
    EXPECT_EQ(Screen::Get().Width(), 1080);
    EXPECT_EQ(Screen::Get().Height(), 1920);
    backend.Close();
    EXPECT_FALSE(RenderService::Get().Enabled());
    EXPECT_FALSE(backend.IsOpen());
}

struct SizeCase {
    std::string text;
    bool ok;
    int width, height;
};

class WindowSizeParse : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeParse, AcceptsWidthByHeightOnly) {
    const SizeCase& c = GetParam();
    // 7 and 9 are marks: a refused text such as "540x" must leave both untouched, even though its
    // width could be read.
    WindowSize size{7, 9};
    EXPECT_EQ(WindowSize::Parse(c.text, size), c.ok) << c.text;
    EXPECT_EQ(size.width, c.ok ? c.width : 7) << c.text;
    EXPECT_EQ(size.height, c.ok ? c.height : 9) << c.text;
}

// Both ends of the range are tried: 1 and 16384 pass, 0 and 16385 do not. The separator is a small
// x, with nothing before or after the two numbers.
INSTANTIATE_TEST_SUITE_P(Texts, WindowSizeParse,
                         ::testing::Values(SizeCase{"540x960", true, 540, 960}, SizeCase{"1x1", true, 1, 1},
                                           SizeCase{"16384x16384", true, 16384, 16384},
                                           SizeCase{"16385x10", false, 0, 0}, SizeCase{"0x960", false, 0, 0},
                                           SizeCase{"-5x960", false, 0, 0}, SizeCase{"540", false, 0, 0},
                                           SizeCase{"540x", false, 0, 0}, SizeCase{"x960", false, 0, 0},
                                           SizeCase{"540X960", false, 0, 0}, SizeCase{"540x960x2", false, 0, 0},
                                           SizeCase{" 540x960", false, 0, 0}, SizeCase{"", false, 0, 0}));

}  // namespace
}  // namespace tx
