/*
 * Pointer clicks and clicks from code both pass through Press into one subject, which serves
 * listeners and stream subscribers alike.
 */
#include "platform/ui/Button.h"

#include <utility>

namespace tx {

void Button::AddListener(std::function<void()> listener) {
    if (!listener) return;
    // Keeping the subscription in listeners_ lets RemoveAllListeners end it without touching
    // stream subscribers.
    onClick_.Subscribe([fn = std::move(listener)](const Unit&) { fn(); }).AddTo(listeners_);
}

void Button::RemoveAllListeners() { listeners_.Clear(); }

bool Button::Press() {
    if (!IsActiveAndEnabled() || IsDestroyPending() || !IsInteractable()) return false;
    onClick_.OnNext(Unit{});
    return true;
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || PressMovedAway(data)) return;
    Press();
}

void Button::OnDestroy() {
    listeners_.Dispose();
    onClick_.OnCompleted();
}

}  // namespace tx
