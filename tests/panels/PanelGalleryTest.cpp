// The panel gallery lends the notice panel a sample level while it lives and gives the hint
// flags back to their previous player when it goes.
#include <gtest/gtest.h>

#include "panels/PanelGalleryScript.h"
#include "panels/PanelLevelFlags.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/LogCapture.h"
#include "support/RoleFakes.h"

namespace tx {
namespace {

TEST(PanelGallery, LendsItsSampleLevelWhileItLivesAndGivesTheFlagsBack) {
    Engine engine;
    test::FakeLevelFlags game;  // the game's level: its answer already unlocked
    game.answer = true;
    GameObject* object = GameObject::Create("Gallery");
    object->AddComponent<PanelGalleryScript>();
    engine.Step(1.0 / 60);  // started

    PanelLevelFlags& flags = PanelLevelFlags::Get();
    EXPECT_FALSE(flags.TipUnlocked());
    EXPECT_FALSE(flags.AnswerUnlocked()) << "the sample level starts with nothing unlocked";
    test::LogCapture log;
    flags.MarkTipUnlock();
    EXPECT_TRUE(PanelLevelFlags::Get().TipUnlocked());
    EXPECT_TRUE(log.Contains("panel gallery: sample level hint unlocked"));
    EXPECT_FALSE(game.tip) << "the game's level is not touched";

    Object::Destroy(object);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(PanelLevelFlags::Get().TipUnlocked());
    EXPECT_TRUE(PanelLevelFlags::Get().AnswerUnlocked()) << "the game's flags are back";
}

}  // namespace
}  // namespace tx
