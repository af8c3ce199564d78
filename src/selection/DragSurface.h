#pragma once
// The drag events an interface object receives, offered as streams of the pointer's screen
// point: begin (once the pointer has moved beyond the drag threshold), every move, end. The
// streams complete when the component is destroyed.
#include "platform/content/TypeInfo.h"
#include "platform/core/Vector2.h"
#include "platform/input/BeginDragHandler.h"
#include "platform/input/DragHandler.h"
#include "platform/input/EndDragHandler.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"

namespace tx {

class DragSurface : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Observable<Vector2> OnBeginDragAsObservable() const { return begin_.AsObservable(); }
    Observable<Vector2> OnDragAsObservable() const { return drag_.AsObservable(); }
    Observable<Vector2> OnEndDragAsObservable() const { return end_.AsObservable(); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static void Reflect(TypeInfo<DragSurface>&) {}

protected:
    void OnDestroy() override;

private:
    Subject<Vector2> begin_;
    Subject<Vector2> drag_;
    Subject<Vector2> end_;
};

}  // namespace tx
