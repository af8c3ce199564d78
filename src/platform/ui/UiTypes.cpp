#include "platform/ui/UiTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tx {

void RegisterUiTypes() {
    ContentTypes::RegisterComponent<RectTransform>("RectTransform");
    ContentTypes::RegisterComponent<Canvas>("Canvas");
}

}  // namespace tx
