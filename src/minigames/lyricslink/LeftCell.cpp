/*
 * A tap does nothing while the cell has no live controller; otherwise the controller decides
 * whether it counts.
 */
#include "minigames/lyricslink/LeftCell.h"

#include "minigames/lyricslink/LyricsLinkGameController.h"

namespace tx {

void LeftCell::OnPointerClick(PointerEventData&) {
    if (LyricsLinkGameController* controller = Controller()) controller->OnLeftClick(this);
}

}  // namespace tx
