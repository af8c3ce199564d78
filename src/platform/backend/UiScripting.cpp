/*
 * Installs two callbacks on a script runner: one turns canvas points into screen points, the other
 * finds an object's box on the screen.
 */
#include "platform/backend/UiScripting.h"

#include "platform/backend/ScriptRunner.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/UiLocator.h"
#include "platform/ui/UiRenderer.h"

namespace tx {

void UiScripting::Attach(ScriptRunner& runner) {
    runner.SetCanvasToScreen([](Vector2 canvasPoint) {
        // Read at each call, so a later change of screen size is followed.
        const Screen& screen = Screen::Get();
        return CanvasLayout::For(screen.Width(), screen.Height()).CanvasToScreen(canvasPoint);
    });
    runner.AddLocator([](GameObject& object) -> std::optional<ScreenBox> {
        UiRenderer::Get().EnsureUpdated();
        const std::optional<Rect> rect = UiLocator::ScreenRectOf(&object);
        if (!rect) return std::nullopt;
        return ScreenBox{rect->Min(), rect->Max()};
    });
}

}  // namespace tx
