/*
 * Binds the widget classes to the type names that content files use, so that loading can create
 * them by name.
 */
#include "widgets/WidgetTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/ui/LayoutTypes.h"
#include "widgets/AdaptationTool.h"
#include "widgets/AdaptionData.h"
#include "widgets/ButtonClickEffectScript.h"
#include "widgets/SafeAreaRect.h"
#include "widgets/TransformWorldPositionLinker.h"

namespace tx {

void RegisterWidgetTypes() {
    RegisterLayoutTypes();  // RectOffset, used by AdaptionData
    // A record is plain data held in another type's field, not attached to an object. Content
    // refers to these names, so renaming one breaks files that use it.
    ContentTypes::RegisterRecord<AdaptionData>("AdaptionData");
    ContentTypes::RegisterComponent<SafeAreaRect>("SafeAreaRect");
    ContentTypes::RegisterComponent<AdaptationTool>("AdaptationTool");
    ContentTypes::RegisterComponent<TransformWorldPositionLinker>("TransformWorldPositionLinker");
    ContentTypes::RegisterComponent<ButtonClickEffectScript>("ButtonClickEffectScript");
}

}  // namespace tx
