#pragma once
// Makes an object draggable with one finger across the screen, and turns a tap on it (not a
// drag) into a magnifier search under it (LevelManager::MagnifierClick). Its object or a child
// carries the 2D box collider that takes the taps. Dragging does not depend on the level state.
#include "platform/core/Vector3.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/BeginDragHandler.h"
#include "platform/input/DragHandler.h"
#include "platform/input/EndDragHandler.h"
#include "platform/input/InitializePotentialDragHandler.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"

namespace tx {

class DragAndDrop : public Component,
                    public InitializePotentialDragHandler,
                    public BeginDragHandler,
                    public DragHandler,
                    public EndDragHandler {
public:
    DragAndDrop();
    ~DragAndDrop() override;

    Vector3 _dragOffset;
    Vector3 _dragStartMin;
    Vector3 _dragStartMax;
    bool _isDragging = false;

    static void Reflect(TypeInfo<DragAndDrop>&) {}

    // One value for every tap that searches, just before the search.
    Observable<Unit> OnSearch() const { return onSearch_.AsObservable(); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void Awake() override;

private:
    Subject<Unit> onSearch_;
};

}  // namespace tx
