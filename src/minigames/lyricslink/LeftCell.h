#pragma once
// A fragment of a lyrics link game's left column (see LyricsLinkCell). A tap asks the
// controller to select it (OnLeftClick). Selected: it is linked already, so it takes no more
// selection; it keeps its link colour.
#include "minigames/lyricslink/LyricsLinkCell.h"

namespace tx {

class LeftCell : public LyricsLinkCell {
public:
    bool Selected() const { return selected_; }
    void SetSelected(bool linked) { selected_ = linked; }

    const char* Side() const override { return "left"; }
    void OnPointerClick(PointerEventData& data) override;

private:
    bool selected_ = false;
};

}  // namespace tx
