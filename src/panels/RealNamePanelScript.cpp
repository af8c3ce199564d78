/*
 * An entry travels from the two input fields through Submit to Judge, and the verdict decides
 * whether the form stays with an error or gives way to the result page. Initialize does the wiring
 * once, while ShowForm resets the panel for each opening. Both the submit button and Enter in the
 * number field end in Submit. closeGeneration_ links the delayed close of an adult's result to the
 * opening it belongs to, so ShowForm must raise it every time.
 */
#include "panels/RealNamePanelScript.h"

#include "base/GameConfig.h"
#include "compliance/RealNameAuthUtils.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "stats/StatsManager.h"

namespace tx {
namespace {

// Returns a view into `text`, so the caller's characters must outlive the result. For " ab " first
// is 1 and last is 2, which gives substr(1, 2), "ab". Only the four ASCII characters in kSpace are
// cut; a full-width space stays.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    // Empty or all-blank text ends here; going on would call substr with npos as its start, which
    // throws.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

void SetLabel(Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Accepts null and calls SetActive only on a real change, so repeating a state has no effect.
void Show(GameObject* object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

}  // namespace

void RealNamePanelScript::Reflect(TypeInfo<RealNamePanelScript>& t) {
    t.Field("nameField", &RealNamePanelScript::nameField);
    t.Field("idField", &RealNamePanelScript::idField);
    t.Field("submitButton", &RealNamePanelScript::submitButton);
    t.Field("formRoot", &RealNamePanelScript::formRoot);
    t.Field("resultRoot", &RealNamePanelScript::resultRoot);
    t.Field("messageText", &RealNamePanelScript::messageText);
    t.Field("resultTitle", &RealNamePanelScript::resultTitle);
    t.Field("resultText", &RealNamePanelScript::resultText);
    t.Field("nameErrorText", &RealNamePanelScript::nameErrorText);
    t.Field("idErrorText", &RealNamePanelScript::idErrorText);
    t.Field("successText", &RealNamePanelScript::successText);
    t.Field("minorText", &RealNamePanelScript::minorText);
    t.Field("adultText", &RealNamePanelScript::adultText);
    t.Field("successCloseSeconds", &RealNamePanelScript::successCloseSeconds);
    t.Field("openOnScene", &RealNamePanelScript::openOnScene);
}

// The checks stop at the first failure, so an entry wrong in both parts is reported for its name
// only. CheckIDCard18 fills `birth`, which CheckAdult then needs, so their order is fixed. Unlike
// the name, the number is passed on untrimmed.
RealNameVerdict RealNamePanelScript::Judge(std::string_view name, std::string_view idNumber, const DateTime& today) {
    if (!RealNameAuthUtils::IsChinese(Trimmed(name))) return RealNameVerdict::NameNotChinese;
    DateTime birth;
    if (!RealNameAuthUtils::CheckIDCard18(idNumber, birth, today)) return RealNameVerdict::BadIdNumber;
    return RealNameAuthUtils::CheckAdult(birth, today) ? RealNameVerdict::Adult : RealNameVerdict::Minor;
}

RealNameVerdict RealNamePanelScript::Judge(std::string_view name, std::string_view idNumber) {
    return Judge(name, idNumber, StatsManager::Now());
}

bool RealNamePanelScript::IsVerified() { return StatsManager::GetBoolStatsValue(StatsType::RealNameVerified); }

void RealNamePanelScript::Initialize() {
    CommonPanelScript::Initialize();
    const std::string panel = GetGameObject()->Name();
    // A missing part is only logged; each piece of wiring below has its own check, so whatever is
    // present still works.
    if (!nameField || !idField || !submitButton)
        Log::Error("RealNamePanelScript \"" + panel + "\": the name field, the identity number field or the submit " +
                   "button is missing; the panel cannot verify");
    if (InputField* id = idField.Get()) {
        id->SetContentType(InputContentType::IdentityNumber);
        id->SetCharacterLimit(kIdNumberLength);
        id->OnSubmit().Subscribe([this](const std::string&) { Submit(); }).AddTo(this);
    }
    if (InputField* name = nameField.Get()) {
        // Enter in the name moves on to the number.
        name->OnSubmit()
            .Subscribe([this](const std::string&) {
                if (InputField* id = idField.Get()) id->Focus();
            })
            .AddTo(this);
    }
    // A message about the entry goes once the entry changes.
    for (InputField* field : {nameField.Get(), idField.Get()})
        if (field) field->OnValueChanged().Subscribe([this](const std::string&) { ShowMessage(""); }).AddTo(this);
    if (Button* submit = submitButton.Get())
        submit->OnClickAsObservable().Subscribe([this](const Unit&) { Submit(); }).AddTo(this);
    // This subscription lasts as long as the component and lets the panel open without any button.
    MessageBroker::Default()
        .Receive<EventMessage>()
        .Where([](const EventMessage& m) {
            return m.IsType(EventMessageType::BaseEventType, BaseEventType::SceneInstantiated);
        })
        .Subscribe([this](const EventMessage& m) { OnSceneInstantiated(m.passingString); })
        .AddTo(this);
    ShowForm();
}

void RealNamePanelScript::OnSceneInstantiated(const std::string& scene) {
    // The test for an empty openOnScene matters because a message with an empty scene name would
    // otherwise match it.
    if (openedByItself_ || openOnScene.empty() || scene != openOnScene) return;
    const GameConfig* config = GameConfig::Current();
    if (!config || !config->NeedRealNameVerify || IsVerified()) return;
    // Set only when the panel really opens, so a scene that arrives while verification is not
    // required does not use up the one opening. It is set before publishing, so a message handled
    // during Publish cannot open the panel twice.
    openedByItself_ = true;
    Log::Info("real-name verification asked for: the panel opens");
    EventMessage message;
    message.messageType = EventMessageType::PanelMessageType;
    // The panel addresses itself with the same broadcast that a button would send.
    message.eventType = targetType;
    MessageBroker::Default().Publish(message);
}

void RealNamePanelScript::preparePanel(const EventMessage&) { ShowForm(); }

void RealNamePanelScript::ShowForm() {
    ++closeGeneration_;  // a pending close of an earlier result does not close this opening
    // lastVerdict_ keeps its old value, so it means something only while HasVerdict() is true.
    hasVerdict_ = false;
    if (InputField* name = nameField.Get()) name->SetValue("");
    if (InputField* id = idField.Get()) id->SetValue("");
    ShowMessage("");
    Show(formRoot.Get(), true);
    Show(resultRoot.Get(), false);
}

// An empty text also hides the label's object, so clearing and hiding are one call.
void RealNamePanelScript::ShowMessage(const std::string& text) {
    if (Text* label = messageText.Get()) {
        label->SetText(text);
        Show(label->GetGameObject(), !text.empty());
    }
}

// A rejected entry returns early from the switch, leaving the form and the typed text in place for
// correction. Only a passing one reaches the code that sets the statistic and swaps the pages.
RealNameVerdict RealNamePanelScript::Submit() {
    // A missing field counts as an empty entry.
    const std::string name = nameField ? nameField->Value() : std::string();
    const std::string id = idField ? idField->Value() : std::string();
    const RealNameVerdict verdict = Judge(name, id);
    hasVerdict_ = true;
    lastVerdict_ = verdict;
    switch (verdict) {
        case RealNameVerdict::NameNotChinese:
            Log::Info("real-name check failed: name");
            ShowMessage(nameErrorText.ToLocalizeString());
            return verdict;
        case RealNameVerdict::BadIdNumber:
            Log::Info("real-name check failed: identity number");
            ShowMessage(idErrorText.ToLocalizeString());
            return verdict;
        case RealNameVerdict::Adult:
        case RealNameVerdict::Minor: break;
    }
    const bool minor = verdict == RealNameVerdict::Minor;
    StatsManager::SetBoolStatsValue(StatsType::RealNameVerified, true);
    // Reading the value back is how a statistic that did not take it is noticed. The result page
    // is shown even then.
    if (!IsVerified())
        Log::Error("RealNamePanelScript \"" + GetGameObject()->Name() +
                   "\": RealNameVerified is not a configured statistic; the verification is not kept");
    Log::Info(std::string("real-name check passed (") + (minor ? "minor" : "adult") + ")");
    // Nothing of the entry stays behind.
    if (InputField* field = nameField.Get()) field->SetValue("");
    if (InputField* field = idField.Get()) field->SetValue("");
    ShowMessage("");
    SetLabel(resultTitle.Get(), successText.ToLocalizeString());
    SetLabel(resultText.Get(), (minor ? minorText : adultText).ToLocalizeString());
    Show(formRoot.Get(), false);
    Show(resultRoot.Get(), true);
    if (!minor) {
        // Suppose this makes the generation 3. Reopening the panel raises it to 4 in ShowForm, so
        // the old timer, still holding 3, finds a mismatch and leaves the new form open.
        const int generation = ++closeGeneration_;
        Rx::Timer(successCloseSeconds)
            .Subscribe([this, generation](const Unit&) {
                // Closing by hand does not change the generation, so the active check is what
                // stops a second close of a hidden panel.
                if (generation == closeGeneration_ && GetGameObject()->ActiveSelf()) ClosePanel({});
            })
            .AddTo(this);
    }
    return verdict;
}

}  // namespace tx
