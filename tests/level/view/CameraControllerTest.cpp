/*
 * Checks that a CameraController puts its material on the RenderService as the whole frame's
 * post-process only while the component is enabled and alive.
 */
#include "level/view/CameraController.h"

#include <gtest/gtest.h>

#include "level/view/LevelViewFixture.h"
#include "platform/render/RenderService.h"

namespace tx {
namespace {

class CameraControllerTest : public test::LevelViewFixture {};

TEST_F(CameraControllerTest, TheMaterialIsAppliedToTheWholeFrameWhileTheEffectIsOn) {
    GameObject* go = GameObject::CreateIn("Effect", Holder());
    auto* tpl = go->AddComponent<CameraController>();
    tpl->mat = Material("fade");
    tpl->mat.SetFloat("_Fade", 0.5f);
    auto* effect = Live<CameraController>(go);
    RenderService& render = RenderService::Get();
    ASSERT_NE(render.PostProcess(), nullptr);
    EXPECT_EQ(render.PostProcess()->Effect(), "fade");
    EXPECT_FLOAT_EQ(render.PostProcess()->GetFloat("_Fade"), 0.5f);

    effect->SetEnabled(false);
    EXPECT_EQ(render.PostProcess(), nullptr);
    effect->SetEnabled(true);
    ASSERT_NE(render.PostProcess(), nullptr);
    // The effect is switched back on first, so that its removal here can only come from the
    // destruction, which gets a frame to take effect.
    Object::Destroy(effect->GetGameObject());
    Frames(1);
    EXPECT_EQ(render.PostProcess(), nullptr);
}

}  // namespace
}  // namespace tx
