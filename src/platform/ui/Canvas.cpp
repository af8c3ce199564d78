/*
 * Fits a root canvas to the screen by writing its RectTransform and Transform, and answers which
 * canvas is the root by walking up the parents. The fit is written on Awake and whenever
 * ApplyScreen is called; changing the reference resolution alone does not move anything.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace tx {

Canvas::Canvas() { SetReceivesUpdates(false); }

void Canvas::Awake() {
    // Must come before ApplyScreen, which returns without doing anything when there is no
    // RectTransform.
    GetGameObject()->GetOrAddComponent<RectTransform>();
    ApplyScreen();
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (t->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (auto* c = t->GetComponent<Canvas>()) root = c;
    return root;
}

CanvasLayout Canvas::Layout() const {
    const Canvas* root = this;
    // The walk does not stop at the first match, so the topmost canvas wins and a nested canvas's
    // own reference resolution is ignored.
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (auto* c = t->GetComponent<Canvas>()) root = c;
    const Screen& screen = Screen::Get();
    return CanvasLayout::For(screen.Width(), screen.Height(), root->referenceResolution_);
}

void Canvas::ApplyScreen() {
    if (!IsRootCanvas()) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const CanvasLayout layout = Layout();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(layout.canvasSize);
    Transform* t = GetTransform();
    // World units below the canvas are screen pixels: undo whatever the parents do.
    t->SetRotation({});
    // With a layout scale of 0.5 under a parent scaled by 2, the local scale becomes 0.25; a
    // parent scale of 0 skips the division.
    const Vector3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vector3{1, 1, 1};
    auto divide = [](float s, float by) { return by != 0 ? s / by : s; };
    t->SetLocalScale(
        {divide(layout.scale, parentScale.x), divide(layout.scale, parentScale.y), divide(1, parentScale.z)});
    const Vector2 centre = layout.pixelRect.Center();
    t->SetPosition({centre.x, centre.y, 0});
}

void Canvas::Reflect(TypeInfo<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution_);
    t.Field("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace tx
