#pragma once
// The lyrics link game: two columns of fragments, each backed by a recording. The player taps
// a fragment on the left (it lights up in the current link colour and its recording plays),
// then its partner on the right: the right recording plays while a line of that colour draws
// itself from the left cell's right edge to the right cell's left edge, over exactly the right
// recording's length; then the colour is used up. A wrong partner only drops the selection.
// When the last colour is used (and its line has been drawn) the level is finished; the game
// has no failure of its own.
//
// The root component of the game's template (a TemplateAsset on the game interface root). On
// its first frame: the two cell templates get their LeftCell and RightCell (the templates and
// the line template are switched off; copies are made beside them); the colours are shuffled
// into the queue; a left cell per left clip in list order, a right cell per right clip in a
// shuffled order; the level's play starts (SpGameStart); the right column is laid out on the
// next frame; the music is held while the recordings play, and let go again when the game ends
// (the last line drawn, or the game left before).
//
// Taps: a left tap selects an unlinked left cell (a second one moves the selection and stops the
// first recording); it does nothing while a line draws, when no colour is left, or once the game
// has finished. A right tap with no left selection does nothing (so nothing while a line draws).
// Cells whose recording is still loading take no tap.
//
// Content faults (clip names without a pair number or text, a pair number twice in a column,
// link colours that do not match the linkable pairs, missing parts) are logged naming the object
// and play goes on: colours beyond the linkable pairs are left out so that the level can still
// finish; with fewer, it finishes once they are used. The content check (LyricsLinkContentCheck)
// reports the same faults with file and place.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class LeftCell;
class LineGraphic;
class RectTransform;
class RightCell;

class LyricsLinkGameController : public TemplateAsset {
public:
    // A link whose right recording did not load draws over this long.
    static constexpr double kSilentLinkSeconds = 1.0;

    LyricsLinkGameController();
    ~LyricsLinkGameController() override;

    // Configuration (content fields).
    Ref<GameObject> leftCellGo;               // template of a left cell (an image with a text label below)
    Ref<GameObject> rightCellGo;              // template of a right cell
    Ref<RectTransform> rightRoot;             // layout root of the right column
    std::vector<std::string> leftAudioClip;   // clip keys of the left column, in this order
    std::vector<std::string> rightAudioClip;  // clip keys of the right column, shown shuffled
    std::vector<Color> linkColors;            // one colour per link, used in a shuffled order
    Ref<LineGraphic> linkLineInstance;        // template of a link line
    Ref<Button> backButton;                   // leaves the game

    static void Reflect(TypeInfo<LyricsLinkGameController>& t);

    // ---- play ----
    void OnLeftClick(LeftCell* cell);
    void OnRightClick(RightCell* cell);

    // The shuffles draw from this seed instead of a random one (before the first frame).
    void SetRandomSeed(std::uint32_t seed);

    // ---- what the game is at ----
    bool SetUp() const { return setUp_; }
    const std::vector<Ref<LeftCell>>& LeftCells() const { return leftCells_; }
    const std::vector<Ref<RightCell>>& RightCells() const { return rightCells_; }
    const std::vector<Ref<LineGraphic>>& Lines() const { return lines_; }
    const std::deque<Color>& ColorQueue() const { return _colorQueue; }
    LeftCell* LastLeftCell() const;
    bool Animating() const { return _animating; }
    bool Finished() const { return finished_; }
    std::size_t LinksToMake() const { return linksToMake_; }
    std::size_t LinksMade() const { return linksMade_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string Where() const;
    void SetUpGame();
    void Link(LeftCell* left, RightCell* right);
    void LinkDrawn();
    void ReleaseMusic();

    Ref<LeftCell> _leftInstance;
    Ref<RightCell> _rightInstance;
    std::deque<Color> _colorQueue;
    Ref<LeftCell> _lastLeftCell;
    bool _animating = false;

    std::vector<Ref<LeftCell>> leftCells_;
    std::vector<Ref<RightCell>> rightCells_;
    std::vector<Ref<LineGraphic>> lines_;
    std::size_t linksToMake_ = 0;
    std::size_t linksMade_ = 0;
    bool setUp_ = false;
    bool finished_ = false;
    bool musicHeld_ = false;
    std::mt19937 random_;
    CompositeDisposable cd_;
};

}  // namespace tx
