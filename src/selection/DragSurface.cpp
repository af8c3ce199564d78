/*
 * Turns each drag callback into a value on its own stream, and completes all three streams on
 * destruction so that subscribers are not left waiting.
 */
#include "selection/DragSurface.h"

#include <memory>

#include "platform/input/PointerEventData.h"

namespace tx {

void DragSurface::OnBeginDrag(PointerEventData& data) { begin_.OnNext(data.position); }
void DragSurface::OnDrag(PointerEventData& data) { drag_.OnNext(data.position); }
void DragSurface::OnEndDrag(PointerEventData& data) { end_.OnNext(data.position); }

void DragSurface::OnDestroy() {
    begin_.OnCompleted();
    drag_.OnCompleted();
    end_.OnCompleted();
}

}  // namespace tx
