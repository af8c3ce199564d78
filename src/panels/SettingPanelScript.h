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
// The language button shows the language the player chose (by its own name, "简体中文",
// "English"); a click moves to the next language of the language controller's languageOrder
// and keeps it in the save (LanguageChoice). The game reads the choice at start, so while the
// choice differs from the language on screen the note (a TextMlsProvider) shows
// "Setting_LanguageRestart" instead of its own text.
//
// Content: "statsSliders" (sliders), "statsSliderTypes" (StatsType names, one per slider),
// "vibButton", "languageButton", "languageLabel" (Text), "languageNote" (TextMlsProvider; may
// be left out), and the CommonPanelScript fields.
#include <string>
#include <vector>

#include "localisation/SupportLanguageType.h"
#include "localisation/TextMlsProvider.h"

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
    Ref<Button> languageButton;
    Ref<Text> languageLabel;
    Ref<TextMlsProvider> languageNote;

    static constexpr const char* kRestartNoteId = "Setting_LanguageRestart";
    // The language after `current` among `offered` (the first when `current` is not offered).
    static SupportLanguageType NextLanguage(const std::vector<SupportLanguageType>& offered,
                                            SupportLanguageType current);

    // The "Open"/"Close" rule for a volume: off when it is approximately 0.
    static bool IsOff(float value);

    static void Reflect(TypeInfo<SettingPanelScript>& t);

protected:
    void Initialize() override;

private:
    // Shows `open` or `close` below `owner` (either may be missing).
    void BindLook(GameObject* owner, Observable<bool> isOpen);
    void ShowLanguage();

    std::string noteId_;  // the note's own text
};

}  // namespace tx
