/*
 * Clicks on the gallery's buttons become broadcast messages for the notice and settings panels, so
 * no reference to those panels is kept here; the transition button alone calls its panel directly.
 * Start makes all the subscriptions and ties each to this component. It also seats sampleLevel_ as
 * the current PanelLevelFlags, and OnDestroy leaves that seat again. OpenNotice and OpenSettings
 * are static and build a fresh message on each call, with callbacks that only write log lines.
 */
#include "panels/PanelGalleryScript.h"

#include <string>

#include "messages/EventMessage.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Tasks.h"
#include "panels/CustomLoadingPanelScript.h"
#include "panels/NoticePanelScript.h"

namespace tx {

void PanelGalleryScript::Reflect(TypeInfo<PanelGalleryScript>& t) {
    t.Field("noticeButtons", &PanelGalleryScript::noticeButtons);
    t.Field("noticeKinds", &PanelGalleryScript::noticeKinds);
    t.Field("settingButton", &PanelGalleryScript::settingButton);
    t.Field("transitionButton", &PanelGalleryScript::transitionButton);
    t.Field("menu", &PanelGalleryScript::menu);
    t.Field("openButton", &PanelGalleryScript::openButton);
    t.Field("backButton", &PanelGalleryScript::backButton);
}

void PanelGalleryScript::OpenNotice(std::int32_t kind) {
    EventMessage message;
    message.messageType = EventMessageType::PanelMessageType;
    message.eventType = PanelMessageType::NoticePanel;
    message.passingInt = kind;
    // For the other kinds both strings keep the defaults of EventMessage.
    if (kind == NoticePanelScript::kHintAndAnswer) {
        message.passingString = "提示：留意画面左下角的花盆。";
        message.passingString2 = "答案：小猫躲在花盆后面。";
    }
    // The callbacks capture this text by value because they can run after the function has
    // returned. For kind 8 the first one logs "panel gallery: notice 8 shown".
    const std::string k = std::to_string(kind);
    Log::Info("panel gallery: open notice " + k);
    message.callback = [k] { Log::Info("panel gallery: notice " + k + " shown"); };
    message.callback2 = [k] { Log::Info("panel gallery: notice " + k + " rewarded"); };
    message.callback3 = [k] { Log::Info("panel gallery: notice " + k + " closed"); };
    MessageBroker::Default().Publish(message);
}

void PanelGalleryScript::OpenSettings() {
    EventMessage message;
    message.messageType = EventMessageType::PanelMessageType;
    message.eventType = PanelMessageType::SettingPanel;
    message.callback = [] { Log::Info("panel gallery: settings shown"); };
    Log::Info("panel gallery: open settings");
    MessageBroker::Default().Publish(message);
}

void PanelGalleryScript::SampleLevel::MarkTipUnlock() {
    tip_ = true;
    Log::Info("panel gallery: sample level hint unlocked");
}

void PanelGalleryScript::SampleLevel::MarkAnswerUnlock() {
    answer_ = true;
    Log::Info("panel gallery: sample level answer unlocked");
}

// sampleLevel_ is a member and dies with the component, so the seat has to be left by now.
void PanelGalleryScript::OnDestroy() { sampleLevelSeat_.Leave(); }

void PanelGalleryScript::Start() {
    sampleLevelSeat_ = Seat<PanelLevelFlags>::Take(sampleLevel_);
    // The handlers hold this Ref instead of `this` and resolve it on every click; a menu that is
    // unset or gone makes the click do nothing.
    Ref<GameObject> menuObject = menu;
    // A factory for handlers: the outer call fixes `on`, and the lambda it returns is what gets
    // subscribed.
    auto showMenu = [menuObject](bool on) {
        return [menuObject, on](const Unit&) {
            if (GameObject* m = menuObject.Get()) m->SetActive(on);
        };
    };
    if (Button* button = openButton.Get()) button->OnClickAsObservable().Subscribe(showMenu(true)).AddTo(this);
    if (Button* button = backButton.Get()) button->OnClickAsObservable().Subscribe(showMenu(false)).AddTo(this);
    // Buttons and kinds are paired by index. With three buttons and two kinds, button 2 is
    // reported and gets no handler, while an empty button entry is passed over silently; surplus
    // kinds are ignored.
    for (std::size_t i = 0; i < noticeButtons.size(); ++i) {
        Button* button = noticeButtons[i].Get();
        if (!button) continue;
        if (i >= noticeKinds.size()) {
            Log::Error("PanelGalleryScript \"" + GetGameObject()->Name() + "\": button " + std::to_string(i) +
                       " has no notice kind");
            continue;
        }
        const std::int32_t kind = noticeKinds[i];
        button->OnClickAsObservable().Subscribe([kind](const Unit&) { OpenNotice(kind); }).AddTo(this);
    }
    if (Button* button = settingButton.Get())
        button->OnClickAsObservable().Subscribe([](const Unit&) { OpenSettings(); }).AddTo(this);
    if (Button* button = transitionButton.Get())
        button->OnClickAsObservable()
            .Subscribe([](const Unit&) {
                // Looked up at the click and not in Start, so the transition panel may be placed
                // after the gallery has started.
                CustomLoadingPanelScript* transition = CustomLoadingPanelScript::Instance();
                if (!transition) {
                    Log::Error("panel gallery: no transition panel is placed");
                    return;
                }
                Ref<CustomLoadingPanelScript> ref(transition);
                // Hiding starts from the callback, not right after this call, so the cover is
                // complete first. The panel may have gone by then, hence the second check through
                // the Ref.
                transition->ShowTransitionType1(Color(0, 0, 0, 1), 2.0, [ref] {
                    Log::Info("panel gallery: transition covered the screen");
                    if (CustomLoadingPanelScript* t = ref.Get()) Tasks::Start(t, t->Hide());
                });
            })
            .AddTo(this);
}

}  // namespace tx
