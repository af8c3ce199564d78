/*
 * Registers the UI types under the names by which content refers to them, covering one record type
 * and several components.
 */
#include "ui/UiGameTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/ui/LayoutTypes.h"
#include "ui/AdaptationTool.h"
#include "ui/AdaptionData.h"
#include "ui/ButtonClickEffectScript.h"
#include "ui/ControlGalleryScript.h"
#include "ui/SafeAreaRect.h"
#include "ui/TransformWorldPositionLinker.h"

namespace tx {

void RegisterUiGameTypes() {
    // Comes first so that the layout type is known before the record that uses it.
    RegisterLayoutTypes();  // RectOffset, used by AdaptionData
    ContentTypes::RegisterRecord<AdaptionData>("AdaptionData");
    // These strings are what content files spell out, so renaming a class should leave its string
    // unchanged, or existing content no longer finds the type.
    ContentTypes::RegisterComponent<SafeAreaRect>("SafeAreaRect");
    ContentTypes::RegisterComponent<AdaptationTool>("AdaptationTool");
    ContentTypes::RegisterComponent<TransformWorldPositionLinker>("TransformWorldPositionLinker");
    ContentTypes::RegisterComponent<ButtonClickEffectScript>("ButtonClickEffectScript");
    ContentTypes::RegisterComponent<ControlGalleryScript>("ControlGalleryScript");
}

}  // namespace tx
