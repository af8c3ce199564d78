/*
 * Registers the shared hint button under its content name, with no fields to read.
 */
#include "minigames/MiniGameTypes.h"

#include "minigames/MiniGameTipButton.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterMiniGameTypes() {
    ContentTypes::RegisterComponent<MiniGameTipButton>(
        "MiniGameTipButton", +[](TypeInfo<MiniGameTipButton>&) {});
}

}  // namespace tx
