/*
 * Moves an object with the finger and reports taps on its collider as searches. The press records
 * the grab offset and the world positions of the screen corners, and each drag event then places
 * the object from those values alone. The flag set between drag begin and drag end keeps a click
 * during a drag from searching.
 */
#include "level/view/DragAndDrop.h"

#include <memory>

#include "level/LevelManager.h"
#include "nodes/ColliderClickObservable.h"
#include "platform/core/Log.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

namespace {

Vector3 ScreenToWorld(float x, float y) {
    if (Camera* camera = Camera::Main()) return camera->ScreenToWorldPoint({x, y, 0});
    return {x, y, 0};
}

}  // namespace

DragAndDrop::DragAndDrop() = default;
DragAndDrop::~DragAndDrop() = default;

void DragAndDrop::Awake() {
    BoxCollider2D* box = GetGameObject()->GetComponentInChildren<BoxCollider2D>(true);
    if (!box) {
        Log::Error("DragAndDrop on \"" + GetTransform()->Path() +
                   "\": no box collider in it or its children, so a tap searches nothing");
        return;
    }
    Ref<DragAndDrop> self(this);
    ColliderClickObservable::OnPointerClickAsObservable(box)
        .Subscribe([self](const std::shared_ptr<PointerEventData>& data) {
            DragAndDrop* drag = self.Get();
            // Subscribers hear of the search before the magnifier runs, and a click that comes
            // while the object is dragged is dropped.
            if (!drag || drag->_isDragging) return;
            drag->onSearch_.OnNext(Unit{});
            LevelManager::MagnifierClick(data.get());
        })
        .AddTo(this);
}

void DragAndDrop::OnInitializePotentialDrag(PointerEventData& data) {
    const Vector3 hit = data.pointerCurrentRaycast.worldPosition;
    // Keeping the distance from the touched point to the object's origin stops the object from
    // jumping to the finger.
    _dragOffset = GetTransform()->Position() - hit;
    const Screen& screen = Screen::Get();
    _dragStartMin = ScreenToWorld(0, 0);
    _dragStartMax = ScreenToWorld(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
}

void DragAndDrop::OnBeginDrag(PointerEventData&) { _isDragging = true; }

void DragAndDrop::OnEndDrag(PointerEventData&) { _isDragging = false; }

void DragAndDrop::OnDrag(PointerEventData& data) {
    const Screen& screen = Screen::Get();
    const Vector2 s = data.pointerCurrentRaycast.screenPosition;
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    // Maps the pixel linearly between the recorded corners. With corners at x -5 and 5 and a width
    // of 1000, pixel 750 gives -5 + 750 * 10 / 1000 = 2.5, plus the grab offset.
    GetTransform()->SetPosition({_dragStartMin.x + s.x * (_dragStartMax.x - _dragStartMin.x) / w + _dragOffset.x,
                                 _dragStartMin.y + s.y * (_dragStartMax.y - _dragStartMin.y) / h + _dragOffset.y,
                                 _dragOffset.z});
}

}  // namespace tx
