// The shipped settings panel: the volume sliders and their "Open"/"Close" looks, the
// vibration switch, the release click and closing by its buttons.
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/PointerEventData.h"
#include "widgets/ClickSound.h"
#include "panels/PanelTestStage.h"
#include "panels/SettingPanelScript.h"
#include "widgets/SliderReleaseSound.h"

namespace tx {
namespace {

using test::PanelStage;

// Each of these three objects has a child "Open" and a child "Close", and Look reads which of the
// two is shown.
constexpr const char* kMusic = "Card/MusicRow/MusicSlider";
constexpr const char* kSound = "Card/SoundRow/SoundSlider";
constexpr const char* kVibration = "Card/VibrationRow/VibrationButton";

class SettingPanelTest : public ::testing::Test {
protected:
    // Every test starts with the panel already open. The assertions are fatal, so no test body
    // runs on a missing or closed panel.
    void SetUp() override {
        panel = stage.Place("SettingPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetComponent<SettingPanelScript>(), nullptr);
        PanelStage::Send(PanelMessageType::SettingPanel);
        stage.Step(30);
        ASSERT_TRUE(panel->ActiveSelf());
    }
    Slider* SliderAt(const char* path) { return PanelStage::Find(panel, path)->GetComponent<Slider>(); }
    // "Open", "Close", or what is wrong.
    std::string Look(const char* path) {
        const bool open = PanelStage::On(panel, std::string(path) + "/Open");
        const bool close = PanelStage::On(panel, std::string(path) + "/Close");
        // Exactly one of the two must be shown. When the flags are equal, the word returned
        // matches neither expected look and appears in the failure message.
        if (open == close) return open ? "both" : "neither";
        return open ? "Open" : "Close";
    }

    PanelStage stage;
    GameObject* panel = nullptr;
};

// The starting volumes of 0.8 and 0 cover both looks before anything is moved.
TEST_F(SettingPanelTest, SlidersStartAtTheirStatisticsWithTheMatchingLook) {
    EXPECT_FLOAT_EQ(SliderAt(kMusic)->Value(), 0.8f);
    EXPECT_FLOAT_EQ(SliderAt(kSound)->Value(), 0.0f);
    EXPECT_EQ(Look(kMusic), "Open");
    EXPECT_EQ(Look(kSound), "Close");
    // The statistic stores muting, so the look is its opposite: false shows "Open".
    EXPECT_EQ(Look(kVibration), "Open") << "vibration is on (not muted)";
}

TEST_F(SettingPanelTest, MovingASliderKeepsTheStatisticAndSwitchesItsLook) {
    struct Step {
        float value;
        const char* look;
    };
    // Starting from 0.8, every step changes the look, so an update that is missed shows at once.
    // The value 1e-8 is stored as given but looks closed, which means the look treats a tiny
    // volume as silence and does not compare with exactly zero.
    const Step steps[] = {{0.0f, "Close"}, {0.3f, "Open"}, {1e-8f, "Close"}, {1.0f, "Open"}, {0.0f, "Close"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        SliderAt(kMusic)->SetValue(s.value);
        EXPECT_FLOAT_EQ(StatsManager::GetFloatStatsValue(StatsType::BG_Vol), s.value);
        EXPECT_EQ(Look(kMusic), s.look);
        EXPECT_EQ(Look(kSound), "Close") << "the other slider keeps its own look";
    }
    SliderAt(kSound)->SetValue(0.6f);
    EXPECT_FLOAT_EQ(StatsManager::GetFloatStatsValue(StatsType::ES_Vol), 0.6f);
    // The last step above left the music at 0, and moving the sound slider must not touch it.
    EXPECT_FLOAT_EQ(StatsManager::GetFloatStatsValue(StatsType::BG_Vol), 0.0f);
}

// The statistics are changed directly, without the panel's controls. No frame is stepped before
// the looks are read, so they must change within the call that sets the value.
TEST_F(SettingPanelTest, LooksFollowChangesMadeElsewhere) {
    StatsManager::SetFloatStatsValue(StatsType::ES_Vol, 0.5f);
    EXPECT_EQ(Look(kSound), "Open");
    StatsManager::SetBoolStatsValue(StatsType::VibrationMute, true);
    EXPECT_EQ(Look(kVibration), "Close");
}

TEST_F(SettingPanelTest, TheVibrationButtonSwitchesMuting) {
    Button* vibration = PanelStage::Find(panel, kVibration)->GetComponent<Button>();
    // The first press turns muting on and the second turns it off again, and the look must follow
    // the statistic both times.
    ASSERT_TRUE(vibration->Press());
    EXPECT_TRUE(StatsManager::GetBoolStatsValue(StatsType::VibrationMute));
    EXPECT_EQ(Look(kVibration), "Close");
    ASSERT_TRUE(vibration->Press());
    EXPECT_FALSE(StatsManager::GetBoolStatsValue(StatsType::VibrationMute));
    EXPECT_EQ(Look(kVibration), "Open");
}

TEST_F(SettingPanelTest, AReleaseOverTheSliderClicks) {
    int clicks = 0;
    // Replaces the player with a counter, so the test counts clicks without playing a sound.
    ClickSound::SetPlayer([&] { ++clicks; });
    GameObject* slider = PanelStage::Find(panel, kMusic);
    auto* sound = slider->GetComponent<SliderReleaseSound>();
    ASSERT_NE(sound, nullptr) << "each slider gets the release click";
    auto data = std::make_shared<PointerEventData>();
    // What counts is the object under the pointer at the release. The handle lies deeper inside
    // the slider and must count as part of it, while the title and an empty raycast must stay
    // silent.
    const std::pair<GameObject*, int> releases[] = {
        {slider, 1},                                                                  // on the track
        {PanelStage::Find(panel, "Card/MusicRow/MusicSlider/HandleArea/Handle"), 1},  // on the handle
        {PanelStage::Find(panel, "Card/Title"), 0},                                   // dragged off the slider
        {nullptr, 0},                                                                 // over nothing
    };
    for (const auto& [over, expected] : releases) {
        clicks = 0;
        data->pointerCurrentRaycast.gameObject = over;
        // The handler is called directly, so only the raycast object set above decides the
        // outcome.
        sound->OnPointerUp(*data);
        EXPECT_EQ(clicks, expected) << (over ? over->Name() : "nothing");
    }
}

TEST_F(SettingPanelTest, ItsButtonsCloseIt) {
    // The panel is open from SetUp for the first button. It is opened again at the end of each
    // round so that the second button also has something to close.
    for (const char* path : {"Card/Confirm", "Card/CloseButton"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(PanelStage::Find(panel, path)->GetComponent<Button>()->Press());
        stage.Step(30);
        EXPECT_FALSE(panel->ActiveSelf());
        PanelStage::Send(PanelMessageType::SettingPanel);
        stage.Step(30);
        ASSERT_TRUE(panel->ActiveSelf());
    }
}

}  // namespace
}  // namespace tx
