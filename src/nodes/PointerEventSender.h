#pragma once
// Sends the pointer events of its scene object as EventMessages (PointerEventType: click,
// down, up) with the pointer data and the object's name, so node setups can react to taps
// without knowing the object. A button on the same object whose own interactable switch is
// off silences it; without a button it always sends.
#include "messages/EventTypes.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/input/PointerDownHandler.h"
#include "platform/input/PointerUpHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Button;

class PointerEventSender : public Component,
                           public PointerClickHandler,
                           public PointerDownHandler,
                           public PointerUpHandler {
public:
    PointerEventSender();

    void OnPointerClick(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Send(PointerEventType event, PointerEventData& data);

    Ref<Button> button_;  // looked up once, when created
};

}  // namespace tx
