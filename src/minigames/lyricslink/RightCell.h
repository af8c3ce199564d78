#pragma once
// A fragment of a lyrics link game's right column (see LyricsLinkCell). A tap offers it to the
// selected left fragment (OnRightClick).
#include "minigames/lyricslink/LyricsLinkCell.h"

namespace tx {

class RightCell : public LyricsLinkCell {
public:
    const char* Side() const override { return "right"; }
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace tx
