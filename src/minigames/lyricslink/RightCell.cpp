/*
 * Passes a tap on the cell to its controller, if it has one.
 */
#include "minigames/lyricslink/RightCell.h"

#include "minigames/lyricslink/LyricsLinkGameController.h"

namespace tx {

void RightCell::OnPointerClick(PointerEventData&) {
    if (LyricsLinkGameController* controller = Controller()) controller->OnRightClick(this);
}

}  // namespace tx
