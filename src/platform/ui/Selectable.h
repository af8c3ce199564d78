#pragma once
// The base of the interface controls a player presses (Button, Toggle, Slider).
//
// A selectable is interactable when its own `interactable` is on and every canvas group above
// it (its own object included) allows interaction. It looks Normal, Pressed (a left pointer or
// a finger is down on it) or Disabled (not interactable); with the ColorTint transition the
// state's colour fades in on the target graphic (default: the Graphic on its own object) over
// the colour block's fadeDuration of real time, so a paused game still shows presses. The
// colour is a state tint multiplied into the graphic's own colour.
//
// Content: "interactable" (default true), "transition" (None, ColorTint), "colors" (a
// ColorBlock), "targetGraphic" (a Graphic in the same template).
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/input/PointerDownHandler.h"
#include "platform/input/PointerUpHandler.h"
#include "platform/scene/Component.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"

namespace tx {


enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    Selectable();

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Its own flag and the canvas groups above allow interaction.
    bool IsInteractable() const;

    SelectableTransition Transition() const { return transition_; }
    void SetTransition(SelectableTransition transition) { transition_ = transition; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentState() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    static void Reflect(TypeInfo<Selectable>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Buttons and toggles: a press whose pointer moved the drag threshold or more away from
    // where it went down is no tap; it loses the pressed look at once and must not click.
    virtual bool MovingCancelsPress() const { return false; }
    // The press that `data` ends moved away (see MovingCancelsPress).
    bool PressMovedAway(const PointerEventData& data) const;

private:
    Color StateColor(SelectionState state) const;
    void ApplyState(bool instant);

    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;

    bool pressed_ = false;
    bool movedAway_ = false;
    int pressedPointer_ = 0;
    bool stateKnown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
};

}  // namespace tx
