/*
 * Turns pointer presses and the interactable flags into one of three states and fades a graphic's
 * tint to match. The pointer handlers only record the press; Update then drops a press that has
 * ended or strayed, and ApplyState compares the current state with the one last shown and starts
 * or advances a fade. Clearing stateKnown_ makes the next ApplyState snap to the right colour
 * instead of fading from an outdated one.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

float DistanceSquared(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// A threshold of 0 or less turns the check off. Squares are compared to spare the root: with a
// threshold of 10, a move of (6, 8) gives 100 >= 100 and counts as beyond.
bool BeyondThreshold(Vector2 at, Vector2 pressedAt) {
    const float threshold = EventSystem::Get().PixelDragThreshold();
    return threshold > 0 && DistanceSquared(at, pressedAt) >= threshold * threshold;
}

}  // namespace

Selectable::Selectable() = default;

void Selectable::Awake() { GetGameObject()->GetOrAddComponent<RectTransform>(); }

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectOn(GetGameObject()).interactable; }

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = targetGraphic_.Get()) return set;
    return GetComponent<Graphic>();
}

// The new graphic has not been given the state's colour yet, so forgetting the shown state makes
// the next ApplyState tint it at once.
void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
    stateKnown_ = false;
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pressed_ = true;
    movedAway_ = false;
    pressedPointer_ = data.pointerId;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left || data.pointerId != pressedPointer_) return;
    // Measured again here because the pointer can cross the threshold and be released between two
    // updates.
    if (MovingCancelsPress() && pressed_ && BeyondThreshold(data.position, data.pressPosition)) movedAway_ = true;
    pressed_ = false;
}

// movedAway_ remembers a press that strayed and came back, which the end position alone would
// miss.
bool Selectable::PressMovedAway(const PointerEventData& data) const {
    return movedAway_ || BeyondThreshold(data.position, data.pressPosition);
}

void Selectable::OnEnable() {
    stateKnown_ = false;
    ApplyState(true);
}

void Selectable::OnDisable() {
    pressed_ = false;
    stateKnown_ = false;
    if (transition_ == SelectableTransition::ColorTint)
        if (Graphic* graphic = TargetGraphic()) graphic->SetStateTint(StateColor(SelectionState::Normal));
}

void Selectable::Update() {
    if (pressed_ && MovingCancelsPress()) {
        // Movement reaches the control only as pointer state: read it while the press lasts.
        auto data = EventSystem::Get().PointerData(pressedPointer_);
        // Without this, a release that did not reach OnPointerUp would leave the control looking
        // pressed.
        if (!data || !data->pressed) {
            pressed_ = false;
        } else if (BeyondThreshold(data->position, data->pressPosition)) {
            movedAway_ = true;
            pressed_ = false;
        }
    }
    ApplyState(false);
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = colors_.normalColor;
    if (state == SelectionState::Pressed) c = colors_.pressedColor;
    if (state == SelectionState::Disabled) c = colors_.disabledColor;
    return c * colors_.colorMultiplier;
}

void Selectable::ApplyState(bool instant) {
    if (transition_ != SelectableTransition::ColorTint) return;
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    const SelectionState state = CurrentState();
    if (!stateKnown_ || state != shownState_) {
        const bool snap = instant || !stateKnown_ || !(colors_.fadeDuration > 0);
        // An interrupted fade starts from the tint now on the graphic, so a quick release does not
        // jump.
        fadeFrom_ = snap ? StateColor(state) : graphic->StateTint();
        fadeTo_ = StateColor(state);
        fadeElapsed_ = 0;
        fadeDuration_ = snap ? 0 : colors_.fadeDuration;
        shownState_ = state;
        stateKnown_ = true;
    } else if (fadeElapsed_ < fadeDuration_) {
        fadeElapsed_ += Engine::Current().UnscaledDeltaTime();
    }
    // A snap has duration 0 and ends here, so the division below never sees zero.
    if (fadeElapsed_ >= fadeDuration_)
        graphic->SetStateTint(fadeTo_);
    else
        graphic->SetStateTint(Color::Lerp(fadeFrom_, fadeTo_, static_cast<float>(fadeElapsed_ / fadeDuration_)));
}

void Selectable::Reflect(TypeInfo<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_);
    t.Field("transition", &Selectable::transition_);
    t.Field("colors", &Selectable::colors_);
    t.Field("targetGraphic", &Selectable::targetGraphic_);
}

}  // namespace tx
