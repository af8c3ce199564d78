/*
 * Ties the level selection's C++ types to the names under which the content system knows them.
 */
#include "selection/SelectionTypes.h"

#include "platform/content/ContentTypes.h"
#include "scenes/TemplateAsset.h"
#include "selection/DragSurface.h"
#include "selection/LevelCellScript.h"
#include "selection/LevelSelectionRootScript.h"
#include "selection/PageCellScript.h"

namespace tx {

void RegisterSelectionTypes() {
    // Both record structs are called CellInfo in C++, so each is registered under a name of its
    // own.
    ContentTypes::RegisterRecord<LevelCellScript::CellInfo>("LevelCellInfo");
    ContentTypes::RegisterRecord<PageCellScript::CellInfo>("PageCellInfo");
    ContentTypes::RegisterComponent<LevelCellScript>("LevelCellScript");
    ContentTypes::RegisterComponent<PageCellScript>("PageCellScript");
    ContentTypes::RegisterComponent<DragSurface>("DragSurface");
    // This registration also names the base class, TemplateAsset.
    ContentTypes::RegisterComponent<LevelSelectionRootScript, TemplateAsset>("LevelSelectionRootScript");
}

}  // namespace tx
