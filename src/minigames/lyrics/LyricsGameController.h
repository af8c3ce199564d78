#pragma once
// The lyrics game: a grid of characters hides the lines of a song (or poem). The player traces
// one line at a time: a press on its first character, a slide through neighbouring cells (side
// by side or one above the other), a release. A right line stays coloured, its recording plays
// (input waits for it) and the next line becomes the one to find; after the last one's
// recording the level is finished. A slide onto a cell that is not a neighbour of the last one
// (or is empty or taken), and a wrong line at the release, are undone cell by cell, one every
// kUndoStepSeconds. Lines are found in order: a right trace of a later line is undone like any
// wrong one. The game has no failure of its own (only the level's countdown, if any).
//
// The root component of the game's template (a TemplateAsset on the game interface root). When
// created it checks its content (LyricsGrid: problems are logged naming the object), copies the
// template cell once per character beside it (the template is switched off), starts the level's
// play (SpGameStart), starts loading the recordings, holds the colour sprites loaded (so a cell
// shows its colour the moment it is selected) and pauses the background music; the music goes
// on when the level is finished or the game leaves the scene. It takes the pointer's down, drag
// and up events of the cells below it; the cell under the pointer is the LyricsCellController
// on the object hit or one of its parents.
//
// One finger traces at a time: while it is down, the presses, slides and releases of other
// fingers are ignored. Every gesture starts clean: a press clears what the gesture before it
// left, and a press that starts nothing (on an empty or coloured cell) leaves nothing behind at
// its release. Clips whose file name holds no line are left out; without any line to find the
// game logs it and undoes every trace. After the last line is found input stays blocked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/input/DragHandler.h"
#include "platform/input/PointerDownHandler.h"
#include "platform/input/PointerUpHandler.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Object.h"
#include "scenes/AssetLoad.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class LyricsCellController;
class Text;

class LyricsGameController : public TemplateAsset,
                             public PointerDownHandler,
                             public DragHandler,
                             public PointerUpHandler {
public:
    static constexpr double kUndoStepSeconds = 0.02;

    LyricsGameController();
    ~LyricsGameController() override;

    // Configuration (content fields).
    std::string lyricsCharacters;               // the grid, row by row; "-" is an empty cell
    std::int32_t charactersInLine = 5;          // cells per row
    std::vector<std::string> lyricsClips;       // audio clip keys: the lines, in order
    std::vector<std::string> cellColorSprites;  // sprite keys: line i is coloured with entry i mod count
    Ref<LyricsCellController> cellInstance;     // the template cell, in the grid's layout
    Ref<Text> progressText;                     // optional: how many lines are found
    MLSID progressFormat;                       // "{0}" lines found, "{1}" lines in all
    Ref<Button> backButton;                     // optional: back to the scene before

    static void Reflect(TypeInfo<LyricsGameController>& t);

    // ---- the pointer over the grid ----
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    // The gestures with the cell under the pointer already found (null: none).
    void Press(LyricsCellController* cell);
    void Slide(LyricsCellController* cell);
    void Release();
    // `cell` is a neighbour of the last cell of the trace.
    bool IsNear(const LyricsCellController* cell) const;
    // The cell on the object of the pointer's current hit or on one of its parents.
    static LyricsCellController* CellUnder(const PointerEventData& data);

    // ---- what the game is at ----
    std::size_t LyricsIndex() const { return lyricsIndex_; }
    std::size_t LineCount() const { return lines_.size(); }
    const std::string& LineText(std::size_t line) const { return lines_[line].text; }
    bool Animating() const { return animating_; }
    bool Selecting() const { return selecting_; }
    bool StartSelect() const { return startSelect_; }
    bool IsError() const { return isError_; }
    bool Finished() const { return finished_; }
    bool MusicHeld() const { return musicHeld_; }
    LyricsCellController* CurrentSelectedCell() const;
    // The trace, first cell first.
    std::vector<LyricsCellController*> SelectedStack() const;
    const std::vector<Ref<LyricsCellController>>& Cells() const { return cells_; }
    // The grid's cells in order (after the trim); the cell at `index` (null past the end).
    LyricsCellController* Cell(std::size_t index) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Line {
        std::string clipKey;
        std::string text;
        std::unique_ptr<RemoteAudioClip> clip;
        Ref<AudioClip> loaded;
        bool loadDone = false;
    };

    std::string Who() const;
    std::string CurrentSprite() const;
    void Undo();
    void UndoStep();
    void LineFound(std::size_t line);
    void PlayLine(std::size_t line);
    void LineDone();
    void ShowProgress();
    void ResumeMusic();

    std::vector<Line> lines_;
    std::vector<AssetLoad> colourLoads_;  // held while the game lives, so a selection shows at once
    std::vector<Ref<LyricsCellController>> cells_;
    std::int64_t cellCount_ = 0;
    std::size_t lyricsIndex_ = 0;
    bool startSelect_ = false;
    bool isError_ = false;
    bool animating_ = false;
    bool selecting_ = false;
    bool finished_ = false;
    bool musicHeld_ = false;
    // The pointer (finger) of the gesture under way: other fingers are not part of it.
    bool pointerHeld_ = false;
    int pointerId_ = 0;
    Ref<LyricsCellController> currentSelectedCell_;
    std::vector<Ref<LyricsCellController>> selectedStack_;
    Disposable undo_;
    Disposable playing_;
    CompositeDisposable cd_;
};

}  // namespace tx
