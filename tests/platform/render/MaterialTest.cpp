/*
 * Covers a material as a value that can be copied, as a set of float properties reached by name or
 * number, as the thing a sprite is drawn with, and as a registered content type. The drawing test
 * joins these: the renderer keeps its own copy, a tween changes a property in that copy, and the
 * rendered pixels show the result.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/ContentTypes.h"
#include "platform/render/RenderTestSupport.h"  // tests/ is on the include path
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tweens.h"
#include "support/LogCapture.h"

namespace tx {
namespace {

TEST(MaterialTest, ACopyIsAnIndependentMaterial) {
    Material original("progress");
    original.SetName("Ring");
    original.SetFloat("_Progress", 0.25f);
    Material copy = original;
    copy.SetFloat("_Progress", 0.75f);
    copy.SetFloat("_Extra", 2);
    copy.SetEffect("hsv");
    EXPECT_EQ(original.Effect(), "progress");
    EXPECT_FLOAT_EQ(original.GetFloat("_Progress"), 0.25f);
    EXPECT_FALSE(original.HasProperty("_Extra"));
    EXPECT_EQ(copy.Name(), "Ring");
    EXPECT_FLOAT_EQ(copy.GetFloat("_Progress"), 0.75f);
}

TEST(MaterialTest, PropertiesByNameAndByNumberAreTheSame) {
    Material material;
    // Reading a property that was never set gives 0 and does not create it.
    EXPECT_FLOAT_EQ(material.GetFloat("_Radius"), 0.0f);
    EXPECT_FALSE(material.HasProperty("_Radius"));
    const int radius = Material::PropertyToID("_Radius");
    EXPECT_EQ(Material::PropertyToID("_Radius"), radius);
    EXPECT_NE(Material::PropertyToID("_radius"), radius);  // names are case-sensitive
    material.SetFloat(radius, 3);
    EXPECT_TRUE(material.HasProperty("_Radius"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Radius"), 3.0f);
    material.SetFloat("_Radius", 4);
    EXPECT_FLOAT_EQ(material.GetFloat(radius), 4.0f);
    EXPECT_EQ(material.Floats().size(), 1u);

    test::LogCapture log;
    material.SetFloat(-1, 5);
    material.SetFloat(1 << 30, 5);
    // Counted before the bad numbers are read, so it covers just the two writes. Those are logged
    // and dropped, leaving the single stored property untouched.
    EXPECT_EQ(log.Count(LogLevel::Error, "property number"), 2);
    EXPECT_FLOAT_EQ(material.GetFloat(-1), 0.0f);
    EXPECT_FALSE(material.HasProperty(1 << 30));
    EXPECT_EQ(material.Floats().size(), 1u);
}

class MaterialDrawTest : public test::RenderStage {};

TEST_F(MaterialDrawTest, TweenedProgressOnASpriteRendererSweepsTheRing) {
    auto* renderer = Place("Ring", Solid(test::kRed, 4, 4));  // 4 units: pixels 10..29 × 0..19
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
    Material ring("progress");
    renderer->SetMaterial(ring);
    // Changing the original after handing it over has no effect on the renderer, whose copy has no
    // progress value and so draws nothing of the ring.
    ring.SetFloat("_Progress", 1);  // the renderer holds its own copy
    Material* own = renderer->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->HasProperty("_Progress"));
    Draw();
    EXPECT_EQ(Count(test::kRed), 0);

    const int progress = Material::PropertyToID("_Progress");
    // The tween has to work on the renderer's own copy, because writing to the original would
    // never reach the screen.
    Tweens::To(own->FloatGetter(progress), own->FloatSetter(progress), 1.0f, 1.0)
        .SetEase(Ease::Linear)
        .SetTarget(renderer);
    // Fifteen steps of 1/60 second are 0.25 of a one-second linear tween; the limits 0.2 and 0.3
    // leave a few frames of slack.
    for (int i = 0; i < 15; ++i) engine.Step(1.0 / 60);  // a quarter of the way
    const float reached = own->GetFloat(progress);
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.3f);
    Draw();
    // A quarter of the sweep fills the upper right part only, so one pixel there is red while the
    // lower right and upper left still show the background.
    EXPECT_EQ(frame.PixelAt(25, 15), test::kRed);  // upper right of the centre (20, 10)
    EXPECT_EQ(frame.PixelAt(25, 5), test::kBackground);
    EXPECT_EQ(frame.PixelAt(15, 15), test::kBackground);
    // With the earlier steps this makes 1.25 seconds, past the tween's end, so the full 20 × 20 =
    // 400 pixels are red.
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(own->GetFloat(progress), 1.0f);
    Draw();
    EXPECT_EQ(Count(test::kRed), 400);

    renderer->ClearMaterial();
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
}

TEST(MaterialContentTest, MaterialIsARecordASpriteRendererCanHold) {
    // Registration comes first because the lookups below search the registered types.
    RegisterRenderTypes();
    const TypeDescriptor* material = ContentTypes::Find("Material");
    ASSERT_NE(material, nullptr);
    std::vector<std::string> names;
    for (const auto& path : ContentTypes::AllFields(*material)) names.push_back(path.field->name);
    for (const char* field : {"name", "effect", "floats"})
        EXPECT_NE(std::find(names.begin(), names.end(), field), names.end()) << field;
    ASSERT_NE(ContentTypes::Find("MaterialFloat"), nullptr);
    const TypeDescriptor* renderer = ContentTypes::Find<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Emptied so that the material's own field names cannot satisfy the search among the
    // renderer's fields.
    names.clear();
    for (const auto& path : ContentTypes::AllFields(*renderer)) names.push_back(path.field->name);
    EXPECT_NE(std::find(names.begin(), names.end(), "material"), names.end());
    EXPECT_TRUE(ContentTypes::CheckDeclarations().empty());
}

}  // namespace
}  // namespace tx
