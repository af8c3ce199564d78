/*
 * Checks when the render service makes a picture, what ends up in it and how it is saved. Pictures
 * come either from engine steps, once the service is enabled, or from a direct RenderNow(), and
 * are read back through the service's Frame(). That is a different buffer from the stage's own
 * `frame`, which Draw() fills without the service. The last test needs no stage and covers the
 * type registration that content relies on.
 */
#include "platform/render/RenderService.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/render/RenderTestSupport.h"  // tests/ is on the include path
#include "platform/render/Material.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteMask.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace tx {
namespace {

using test::kRed;

class RenderServiceTest : public test::RenderStage {};

TEST_F(RenderServiceTest, RendersTheMainCameraInTheRenderPhaseOnlyWhenOn) {
    Place("Red", Solid(kRed));
    RenderService& service = RenderService::Get();
    engine.Step(1.0 / 60);
    EXPECT_EQ(service.FramesRendered(), 0u);
    // The picture has no size until the first render, so a width of 0 shows that the step left it
    // untouched.
    EXPECT_EQ(service.Frame().Width(), 0);

    service.SetEnabled(true);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_EQ(service.FramesRendered(), 2u);
    // The 2 × 2 unit sprite covers x 15..24 and y 5..14 at 5 pixels per unit, so (20, 10) is
    // inside it and (0, 0) is not.
    EXPECT_EQ(service.Frame().PixelAt(20, 10), kRed);
    EXPECT_EQ(service.Frame().PixelAt(0, 0), test::kBackground);

    // A sprite made during a frame shows in that frame's picture.
    auto* green = Place("Green", Solid(test::kGreen));
    // Green lies exactly over red with equal layer and order, so it wins as the later object in
    // the hierarchy.
    engine.Step(1.0 / 60);
    EXPECT_EQ(service.Frame().PixelAt(20, 10), test::kGreen);
    // Destroyed during a frame: gone from that frame's picture (destruction comes first).
    Object::Destroy(green->GetGameObject());
    engine.Step(1.0 / 60);
    EXPECT_EQ(service.Frame().PixelAt(20, 10), kRed);
}

TEST_F(RenderServiceTest, WithoutACameraTheFrameIsBlackAndSaysSoOnce) {
    test::LogCapture log;
    camera->SetEnabled(false);
    Place("Red", Solid(kRed));
    RenderService& service = RenderService::Get();
    service.SetEnabled(true);
    engine.StepFrames(3);
    // Read where the red sprite would be, since a corner would be black with a working camera too.
    EXPECT_EQ(service.Frame().PixelAt(20, 10), 0x000000FFu);
    // Three frames were rendered, so one match means the warning is not repeated per frame.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no camera"), 1);
}

TEST_F(RenderServiceTest, SavedPngReadsBackWithTheSameSizeAndPixels) {
    // One unit to the right puts the sprite at x 20..29, so a picture mirrored left to right would
    // not match.
    Place("Red", Solid(kRed), {1, 0, 0});
    Draw();
    test::TempFolder folder;
    const auto path = folder.Path() / "frame.png";
    ASSERT_TRUE(frame.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory as R, G, B, A on any machine, whatever format the
    // loader chose; pixel() depends on that.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 20);
    // PNG rows run from the top: screen row y is picture row 19 − y.
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, not width × 4, because SDL may pad them.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + (19 - y) * rgba->pitch + x * 4;
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    // The samples straddle the sprite's edges: x 29 and y 14 are its last pixels, x 30 is just
    // outside.
    for (int y : {0, 5, 14, 19})
        for (int x : {0, 20, 29, 30, 39}) EXPECT_EQ(pixel(x, y), frame.PixelAt(x, y)) << x << "," << y;
    SDL_FreeSurface(rgba);
}

TEST_F(RenderServiceTest, SavingFailsWithTheReasonForAnUnwritablePathOrEmptyPicture) {
    test::LogCapture log;
    // Gives `frame` a size, so the first failure can only come from the path.
    Draw();
    EXPECT_FALSE(frame.SavePng("/nonexistent-folder/x/frame.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent-folder/x/frame.png"), 1);
    EXPECT_FALSE(Framebuffer().SavePng("/tmp/empty.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "empty"), 1);
}

TEST_F(RenderServiceTest, FullScreenMaterialThenOverlayPassesInOrder) {
    Place("Red", Solid(kRed));
    RenderService& service = RenderService::Get();
    Material fade("fade");
    fade.SetFloat("_FadeAmount", 0.5f);
    service.SetPostProcess(&fade);
    fade.SetFloat("_FadeAmount", 1);  // the service keeps its own copy
    std::vector<std::string> order;
    std::uint32_t seenByFirst = 0;
    service.AddOverlayPass([&](Framebuffer& frame) {
        order.push_back("first");
        seenByFirst = frame.PixelAt(20, 10);
        frame.SetPixel(0, 0, 0x00FF00FF);  // drawn after the fade: not faded
    });
    const std::uint64_t second = service.AddOverlayPass([&](Framebuffer&) { order.push_back("second"); });
    service.RenderNow();
    // Half of 255 is 127.5, which ends as 128 = 0x80; alpha stays 0xFF.
    EXPECT_EQ(seenByFirst, 0x800000FFu);  // red halfway to black
    EXPECT_EQ(service.Frame().PixelAt(20, 10), 0x800000FFu);
    EXPECT_EQ(service.Frame().PixelAt(0, 0), 0x00FF00FFu);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    EXPECT_TRUE(service.RemoveOverlayPass(second));
    EXPECT_FALSE(service.RemoveOverlayPass(second));
    ASSERT_NE(service.PostProcess(), nullptr);
    // PostProcess() gives access to the service's own copy, so this change reaches the next
    // render, and an amount of 0 leaves red as it was.
    service.PostProcess()->SetFloat("_FadeAmount", 0);
    order.clear();
    service.RenderNow();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_EQ(service.Frame().PixelAt(20, 10), kRed);

    service.SetPostProcess(nullptr);
    EXPECT_EQ(service.PostProcess(), nullptr);
}

TEST_F(RenderServiceTest, AnOverlayPassMayRemoveAnotherWhileTheFrameRuns) {
    RenderService& service = RenderService::Get();
    int laterRuns = 0;
    std::uint64_t later = 0;
    // `later` is captured by reference because its id exists only after the next call. The removal
    // runs again in the second frame, when the id is already gone, and must do no harm.
    service.AddOverlayPass([&](Framebuffer&) { service.RemoveOverlayPass(later); });
    later = service.AddOverlayPass([&](Framebuffer&) { ++laterRuns; });
    service.RenderNow();
    service.RenderNow();
    // Zero, not one: the removed pass is skipped in the very frame that removes it.
    EXPECT_EQ(laterRuns, 0);
}

TEST(RenderTypesTest, ComponentsAreKnownToContentWithTheirFields) {
    RegisterRenderTypes();
    // Registering twice must be harmless; the checks below run on the result of both calls.
    RegisterRenderTypes();
    for (const char* name : {"Camera", "SpriteRenderer", "SpriteMask"})
        ASSERT_NE(ContentTypes::Find(name), nullptr) << name;
    const TypeDescriptor* renderer = ContentTypes::Find<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    std::vector<std::string> names;
    for (const auto& path : ContentTypes::AllFields(*renderer)) names.push_back(path.field->name);
    // Each name is only searched for, so further fields on the renderer do not break the test.
    for (const char* field :
         {"sprite", "color", "size", "flipX", "flipY", "sortingLayer", "sortingOrder", "maskInteraction"})
        EXPECT_NE(std::find(names.begin(), names.end(), field), names.end()) << field;
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
}

}  // namespace
}  // namespace tx
