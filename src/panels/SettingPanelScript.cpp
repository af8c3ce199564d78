/*
 * The panel's controls are bound to saved statistics and to the saved language choice. For sliders
 * and the vibration button, input writes the statistic and the statistic's observer switches the
 * "Open" and "Close" looks, so the looks follow the stored value and not the click. The language
 * button instead saves its choice and refreshes its label and note through ShowLanguage, since the
 * texts change only at the next start. Initialize makes all these bindings once.
 */
#include "panels/SettingPanelScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "localisation/LanguageChoice.h"
#include "localisation/MLSController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "stats/StatsManager.h"
#include "widgets/SliderReleaseSound.h"

namespace tx {

void SettingPanelScript::Reflect(TypeInfo<SettingPanelScript>& t) {
    t.Field("statsSliders", &SettingPanelScript::statsSliders);
    t.Field("statsSliderTypes", &SettingPanelScript::statsSliderTypes);
    t.Field("vibButton", &SettingPanelScript::vibButton);
    t.Field("languageButton", &SettingPanelScript::languageButton);
    t.Field("languageLabel", &SettingPanelScript::languageLabel);
    t.Field("languageNote", &SettingPanelScript::languageNote);
}

// The tolerance absorbs float rounding: 0.0000005 counts as off, 0.01 as on. The sign plays no
// part.
bool SettingPanelScript::IsOff(float value) { return std::fabs(value) < 1e-6f; }

void SettingPanelScript::Initialize() {
    CommonPanelScript::Initialize();
    const std::string panel = GetGameObject()->Name();
    // Only a shortage of statistics is reported; surplus ones are ignored by the loop, which stops
    // at the shorter list.
    if (statsSliderTypes.size() < statsSliders.size())
        Log::Error("SettingPanelScript \"" + panel + "\": " + std::to_string(statsSliders.size()) + " sliders but " +
                   std::to_string(statsSliderTypes.size()) + " statistics; the sliders without one do nothing");
    for (std::size_t i = 0; i < statsSliders.size() && i < statsSliderTypes.size(); ++i) {
        Slider* slider = statsSliders[i].Get();
        if (!slider) {
            Log::Error("SettingPanelScript \"" + panel + "\": slider " + std::to_string(i) + " is missing");
            continue;
        }
        const StatsType type = statsSliderTypes[i];
        // The stored value is put in before OnValueChanged is subscribed below, so this first fill
        // is not written back by that handler.
        slider->SetValue(StatsManager::GetFloatStatsValue(type));
        BindLook(slider->GetGameObject(),
                 StatsManager::GetFloatStatsObserver(type).Select([](const float& v) { return !IsOff(v); }));
        slider->OnValueChanged()
            .Subscribe([type](const float& v) { StatsManager::SetFloatStatsValue(type, v); })
            .AddTo(this);
        // Added only when the object has none, so content that already places the component does
        // not end up with two.
        if (!slider->GetGameObject()->GetComponent<SliderReleaseSound>())
            slider->GetGameObject()->AddComponent<SliderReleaseSound>();
    }
    if (Button* vib = vibButton.Get()) {
        // The statistic says "muted" while the look wants "on", hence the negation: muted true
        // shows "Close".
        BindLook(vib->GetGameObject(),
                 StatsManager::GetBoolStatsObserver(StatsType::VibrationMute).Select([](const bool& muted) {
                     return !muted;
                 }));
        vib->OnClickAsObservable()
            .Subscribe([](const Unit&) { StatsManager::SwitchBoolStatsValue(StatsType::VibrationMute); })
            .AddTo(this);
    }
    // The note's own id must be remembered before the first ShowLanguage, which may replace it
    // with kRestartNoteId; afterwards the normal text could not be restored.
    if (TextMlsProvider* note = languageNote.Get()) noteId_ = note->id.ID;
    if (Button* language = languageButton.Get()) {
        if (!languageLabel)
            Log::Error("SettingPanelScript \"" + panel + "\": the language button has no languageLabel");
        ShowLanguage();
        language->OnClickAsObservable()
            .Subscribe([this](const Unit&) {
                // The controller is asked at each click. Without one the list is empty, and
                // NextLanguage then falls back to its fixed default.
                MLSController* controller = MLSController::Instance();
                const std::vector<SupportLanguageType> offered = controller ? controller->languageOrder
                                                                            : std::vector<SupportLanguageType>{};
                // Stepping starts from the saved choice, not from the language on screen, so
                // repeated clicks move on through the list before any restart.
                const SupportLanguageType next = NextLanguage(offered, LanguageChoice::Saved());
                LanguageChoice::Save(next);
                Log::Info("settings: language " + std::string(LanguageName(next)) + " from the next start");
                ShowLanguage();
            })
            .AddTo(this);
    }
}

// Steps through the list and wraps round: with {A, B, C}, B gives C, and C gives A. A current
// language that is not offered also gives A, and a single entry gives itself. Entries must be
// distinct, because the search finds the first match: in {A, B, A, C} the steps alternate between
// A and B and never reach C.
SupportLanguageType SettingPanelScript::NextLanguage(const std::vector<SupportLanguageType>& offered,
                                                     SupportLanguageType current) {
    if (offered.empty()) return SupportLanguageType::简体中文;
    const auto it = std::find(offered.begin(), offered.end(), current);
    // The first test guards the second, since it + 1 is not valid once `it` is the end.
    if (it == offered.end() || it + 1 == offered.end()) return offered.front();
    return *(it + 1);
}

void SettingPanelScript::ShowLanguage() {
    const SupportLanguageType chosen = LanguageChoice::Saved();
    if (Text* label = languageLabel.Get()) label->SetText(std::string(LanguageName(chosen)));
    if (TextMlsProvider* note = languageNote.Get()) {
        const SupportLanguageType shown = MLSController::CurrentLanguage();
        // The restart note appears only while the saved choice differs from a known current
        // language. Stepping back to the language on screen restores the note's own text, and an
        // UNKNOWN current language leaves that text in place.
        note->SetTextId(shown != SupportLanguageType::UNKNOWN && chosen != shown ? kRestartNoteId : noteId_);
    }
}

// Expects children named exactly "Open" and "Close" directly reachable from `owner`, which must
// not be null. Exactly one of the two is active after each value: true shows "Open", false shows
// "Close". If one is missing, the other still follows the value.
void SettingPanelScript::BindLook(GameObject* owner, Observable<bool> isOpen) {
    Transform* open = owner->GetTransform()->Find("Open");
    Transform* close = owner->GetTransform()->Find("Close");
    if (!open || !close)
        Log::Error("SettingPanelScript \"" + GetGameObject()->Name() + "\": \"" + owner->GetTransform()->Path() +
                   "\" has no \"" + (open ? "Close" : "Open") + "\" child; that look is not shown");
    // Held as Refs because the subscription lasts as long as the panel, and a child may be
    // destroyed earlier.
    Ref<GameObject> openObject = open ? open->GetGameObject() : nullptr;
    Ref<GameObject> closeObject = close ? close->GetGameObject() : nullptr;
    isOpen
        .Subscribe([openObject, closeObject](const bool& on) {
            if (GameObject* o = openObject.Get()) o->SetActive(on);
            if (GameObject* c = closeObject.Get()) c->SetActive(!on);
        })
        .AddTo(this);
}

}  // namespace tx
