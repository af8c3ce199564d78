/*
 * Binds the drawing types to the names the content registry knows them by, with the sorting layers
 * adding their own names.
 */
#include "platform/render/RenderTypes.h"

#include "platform/content/ContentTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace tx {

void RegisterRenderTypes() {
    // The quoted strings are separate from the C++ identifiers: renaming an enumerator or a class
    // leaves its content name alone, while changing a string here changes the name content must
    // use.
    ContentTypes::RegisterEnum<SpriteMaskInteraction>(
        "SpriteMaskInteraction",
        {{"None", SpriteMaskInteraction::None}, {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask}});
    SortingLayers::RegisterContentNames();
    ContentTypes::RegisterRecord<MaterialFloat>("MaterialFloat");
    ContentTypes::RegisterRecord<Material>("Material");
    ContentTypes::RegisterComponent<Camera>("Camera");
    ContentTypes::RegisterComponent<SpriteRenderer>("SpriteRenderer");
    ContentTypes::RegisterComponent<SpriteMask>("SpriteMask");
    ContentTypes::RegisterComponent<SortingGroup>("SortingGroup");
    ContentTypes::RegisterComponent<WorldText>("WorldText");
}

}  // namespace tx
