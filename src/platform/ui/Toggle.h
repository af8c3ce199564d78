#pragma once
// An on/off switch (the vibration setting). A click of the event system (under the same
// conditions as a Button's) flips isOn; every change of isOn announces onValueChanged with the
// new value, except SetIsOnWithoutNotify. The mark graphic (`graphic`, e.g. a tick or the
// knob's "on" picture) shows while on and hides while off.
//
// Content: "isOn", "graphic" (a Graphic in the same template), and the Selectable fields.
#include "platform/input/PointerClickHandler.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Selectable.h"

namespace tx {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Toggle() = default;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Observable<bool> OnValueChanged() const { return onValueChanged_.AsObservable(); }

    Graphic* MarkGraphic() const { return graphic_.Get(); }
    void SetMarkGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;

    static void Reflect(TypeInfo<Toggle>& t);

protected:
    bool MovingCancelsPress() const override { return true; }
    void Start() override;
    void OnDestroy() override;

private:
    void ShowMark();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Subject<bool> onValueChanged_;
};

}  // namespace tx
