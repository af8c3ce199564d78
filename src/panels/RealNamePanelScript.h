#pragma once
// The real-name verification panel: the player enters a name and an 18-character resident
// identity number and submits them. Opened and closed by PanelMessageType.RealNamePanel
// messages (see CommonPanelScript): from the settings panel's button (RealNameButton), and by
// itself when the scene `openOnScene` has been placed for the first time in a run while the
// game configuration asks for verification (GameConfig.NeedRealNameVerify) and the player is
// not verified yet (the statistic RealNameVerified).
//
// Submitting judges the entry with RealNameAuthUtils (see Judge): a name that is not Chinese
// or an identity number that fails shows its message in `messageText` under the fields (until
// the entry changes) and keeps the panel open. A passing entry sets RealNameVerified (saved
// like every statistic), clears both fields, and shows the result page: `resultTitle` and, for a minor, the notice
// `minorText` (for an adult `adultText`). An adult's result closes the panel by itself after
// `successCloseSeconds`; a minor's waits for a close button, so the notice is read.
//
// Neither the name nor the number is ever logged or stored: the statistic is only a flag, and
// the log says which check failed ("real-name check failed: identity number"), never a value.
// Opening the panel shows the form again with empty fields.
//
// Content: "nameField", "idField" (InputFields), "submitButton", "formRoot" (the fields and
// the submit button), "resultRoot" (the result page), "messageText", "resultTitle",
// "resultText" (Texts), "nameErrorText", "idErrorText", "successText", "minorText",
// "adultText" (texts of the language sheets, {"ID": "…"}), "successCloseSeconds" (default
// 1.5), "openOnScene" (a scene name; empty: never opens by itself), and the
// CommonPanelScript fields.
#include <string>
#include <string_view>

#include "localisation/MLSID.h"
#include "panels/CommonPanelScript.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace tx {

enum class RealNameVerdict {
    NameNotChinese,  // empty, or a character that is not Chinese
    BadIdNumber,     // fails the identity number check
    Adult,           // verified, eighteen or older today
    Minor,           // verified, under eighteen today
};

class RealNamePanelScript : public CommonPanelScript {
public:
    static constexpr int kIdNumberLength = 18;

    Ref<InputField> nameField;
    Ref<InputField> idField;
    Ref<Button> submitButton;
    Ref<GameObject> formRoot;
    Ref<GameObject> resultRoot;
    Ref<Text> messageText;
    Ref<Text> resultTitle;
    Ref<Text> resultText;
    MLSID nameErrorText;
    MLSID idErrorText;
    MLSID successText;
    MLSID minorText;
    MLSID adultText;
    float successCloseSeconds = 1.5f;
    std::string openOnScene;

    // The verdict on an entry, on the day `today`. The name is judged first (spaces around it do
    // not count), then the number.
    static RealNameVerdict Judge(std::string_view name, std::string_view idNumber, const DateTime& today);
    // The same on the game's clock (StatsManager::Now()).
    static RealNameVerdict Judge(std::string_view name, std::string_view idNumber);
    static bool IsVerified();

    // Judges the fields and shows the outcome (the submit button's click).
    RealNameVerdict Submit();
    // The latest verdict shown (unset before the first submit after opening).
    bool HasVerdict() const { return hasVerdict_; }
    RealNameVerdict LastVerdict() const { return lastVerdict_; }

    static void Reflect(TypeInfo<RealNamePanelScript>& t);

protected:
    void Initialize() override;
    void preparePanel(const EventMessage& message) override;

private:
    void ShowForm();
    void ShowMessage(const std::string& text);
    void OnSceneInstantiated(const std::string& scene);

    bool hasVerdict_ = false;
    RealNameVerdict lastVerdict_ = RealNameVerdict::NameNotChinese;
    bool openedByItself_ = false;
    int closeGeneration_ = 0;
};

}  // namespace tx
