/*
 * Makes the lyrics game's two components known to the content types by name, the controller with
 * its base TemplateAsset, and adds the game's content check.
 */
#include "minigames/lyrics/LyricsGameTypes.h"

#include "minigames/lyrics/LyricsCellController.h"
#include "minigames/lyrics/LyricsContentCheck.h"
#include "minigames/lyrics/LyricsGameController.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterLyricsGameTypes() {
    ContentTypes::RegisterComponent<LyricsGameController, TemplateAsset>("LyricsGameController");
    ContentTypes::RegisterComponent<LyricsCellController>("LyricsCellController");
    LyricsContentCheck::Register();
}

}  // namespace tx
