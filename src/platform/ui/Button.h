#pragma once
// A pressable control: clicks of the event system (left button or a finger) while the button
// is active and interactable (its flag and the canvas groups above) announce onClick. A press
// whose pointer moved the drag threshold or more away from where it went down does not click,
// nor does a press taken over by a drag (a button in a scrolling list).
//
// onClick is a stream: OnClickAsObservable() for subscribers, AddListener for plain callbacks
// (run in the order they were added, together with the subscribers); listeners and
// subscriptions end when the button is destroyed.
#include <functional>

#include "platform/input/PointerClickHandler.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Selectable.h"

namespace tx {

class Button : public Selectable, public PointerClickHandler {
public:
    Button() = default;

    Observable<Unit> OnClickAsObservable() const { return onClick_.AsObservable(); }
    void AddListener(std::function<void()> listener);
    // Ends every listener added with AddListener (stream subscribers stay).
    void RemoveAllListeners();

    // Clicks from code, under the same conditions as a pointer click (active, interactable).
    // True when it announced the click.
    bool Press();

    void OnPointerClick(PointerEventData& data) override;

    static void Reflect(TypeInfo<Button>&) {}

protected:
    bool MovingCancelsPress() const override { return true; }
    void OnDestroy() override;

private:
    Subject<Unit> onClick_;
    CompositeDisposable listeners_;
};

}  // namespace tx
