#include "minigames/lyricslink/LyricsLinkGameTypes.h"

#include "minigames/lyricslink/LeftCell.h"
#include "minigames/lyricslink/LyricsLinkContentCheck.h"
#include "minigames/lyricslink/LyricsLinkGameController.h"
#include "minigames/lyricslink/RightCell.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterLyricsLinkGameTypes() {
    ContentTypes::RegisterComponent<LyricsLinkGameController, TemplateAsset>("LyricsLinkGameController");
    // The game adds the cells to its templates; their copies are made with the cells.
    ContentTypes::RegisterComponent<LeftCell>(
        "LeftCell", +[](TypeInfo<LeftCell>&) {});
    ContentTypes::RegisterComponent<RightCell>(
        "RightCell", +[](TypeInfo<RightCell>&) {});
    LyricsLinkContentCheck::Register();
}

}  // namespace tx
