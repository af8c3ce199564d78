#pragma once
// The settings panel: volume sliders, each editing one float statistic (BG_Vol, ES_Vol), and
// the vibration switch (the bool statistic VibrationMute). Opened and closed by
// PanelMessageType.SettingPanel messages (see CommonPanelScript).
//
// Each slider and the vibration button have two child objects, "Open" and "Close": a slider
// shows "Close" while its statistic is (approximately) 0 and "Open" otherwise; the vibration
// button shows "Open" while vibration is on (not muted) and "Close" while muted. The looks
// follow the statistics, so a change made elsewhere shows too.
//
// Initialize: the common one, then each slider starts at its statistic's value, writes every
// change of its value to the statistic, and plays the click sound when a press on it ends over
// it (SliderReleaseSound); a click on the vibration button switches VibrationMute. A slider
// without a statistic (statsSliderTypes shorter than statsSliders) or without its "Open" /
// "Close" child is reported and left out or shown without that look.
//
// Content: "statsSliders" (sliders), "statsSliderTypes" (StatsType names, one per slider),
// "vibButton", and the CommonPanelScript fields.
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "stats/StatsType.h"
#include "panels/CommonPanelScript.h"

namespace tx {

class SettingPanelScript : public CommonPanelScript {
public:
    std::vector<Ref<Slider>> statsSliders;
    std::vector<StatsType> statsSliderTypes;
    Ref<Button> vibButton;

    // The "Open"/"Close" rule for a volume: off when it is approximately 0.
    static bool IsOff(float value);

    static void Reflect(TypeInfo<SettingPanelScript>& t);

protected:
    void Initialize() override;

private:
    // Shows `open` or `close` below `owner` (either may be missing).
    void BindLook(GameObject* owner, Observable<bool> isOpen);
};

}  // namespace tx
