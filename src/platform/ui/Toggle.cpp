/*
 * Keeps an on/off state and mirrors it in the alpha of the mark graphic's state tint. Clicks go
 * through SetIsOn, which returns early on an equal value, and Start brings the mark in line with
 * the state the object starts with.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace tx {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.OnNext(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMark();
}

void Toggle::SetMarkGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    ShowMark();
}

void Toggle::ShowMark() {
    Graphic* mark = graphic_.Get();
    if (!mark) return;
    Color tint = mark->StateTint();
    // Alpha alone changes, so the tint's colour and the graphic's active state survive.
    tint.a = isOn_ ? 1.0f : 0.0f;
    mark->SetStateTint(tint);
}

void Toggle::Start() { ShowMark(); }

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || PressMovedAway(data)) return;
    if (!IsActiveAndEnabled() || IsDestroyPending() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() { onValueChanged_.OnCompleted(); }

void Toggle::Reflect(TypeInfo<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_);
    t.Field("graphic", &Toggle::graphic_);
}

}  // namespace tx
