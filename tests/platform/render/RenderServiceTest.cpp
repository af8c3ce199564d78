#include "platform/render/RenderService.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/render/RenderTestSupport.h"  // tests/ is on the include path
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
    EXPECT_EQ(service.Frame().Width(), 0);

    service.SetEnabled(true);
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_EQ(service.FramesRendered(), 2u);
    EXPECT_EQ(service.Frame().PixelAt(20, 10), kRed);
    EXPECT_EQ(service.Frame().PixelAt(0, 0), test::kBackground);

    // A sprite made during a frame shows in that frame's picture.
    auto* green = Place("Green", Solid(test::kGreen));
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
    EXPECT_EQ(service.Frame().PixelAt(20, 10), 0x000000FFu);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no camera"), 1);
}

TEST_F(RenderServiceTest, SavedPngReadsBackWithTheSameSizeAndPixels) {
    Place("Red", Solid(kRed), {1, 0, 0});
    Draw();
    test::TempFolder folder;
    const auto path = folder.Path() / "frame.png";
    ASSERT_TRUE(frame.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 40);
    EXPECT_EQ(rgba->h, 20);
    // PNG rows run from the top: screen row y is picture row 19 − y.
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + (19 - y) * rgba->pitch + x * 4;
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    };
    for (int y : {0, 5, 14, 19})
        for (int x : {0, 20, 29, 30, 39}) EXPECT_EQ(pixel(x, y), frame.PixelAt(x, y)) << x << "," << y;
    SDL_FreeSurface(rgba);
}

TEST_F(RenderServiceTest, SavingFailsWithTheReasonForAnUnwritablePathOrEmptyPicture) {
    test::LogCapture log;
    Draw();
    EXPECT_FALSE(frame.SavePng("/nonexistent-folder/x/frame.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent-folder/x/frame.png"), 1);
    EXPECT_FALSE(Framebuffer().SavePng("/tmp/empty.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "empty"), 1);
}

TEST(RenderTypesTest, ComponentsAreKnownToContentWithTheirFields) {
    RegisterRenderTypes();
    RegisterRenderTypes();
    for (const char* name : {"Camera", "SpriteRenderer", "SpriteMask"}) ASSERT_NE(ContentTypes::Find(name), nullptr) << name;
    const TypeDescriptor* renderer = ContentTypes::Find<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    std::vector<std::string> names;
    for (const auto& path : ContentTypes::AllFields(*renderer)) names.push_back(path.field->name);
    for (const char* field : {"sprite", "color", "size", "flipX", "flipY", "sortingLayer", "sortingOrder", "maskInteraction"})
        EXPECT_NE(std::find(names.begin(), names.end(), field), names.end()) << field;
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
}

}  // namespace
}  // namespace tx
