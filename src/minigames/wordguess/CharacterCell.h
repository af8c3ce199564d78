#pragma once
// One character of a word guess game's pool. Its first child is the tile that moves (into a
// slot and back), carrying the first text label below it, which shows the character.
//
// The tile's place at rest is recorded once the cell has started (its first frame, when the
// layout has placed it), relative to the cell, so a cell moved by its grid still knows its
// tile's home; until then the cell takes no tap. Setup gives the cell its character for a
// question (none: the cell is hidden) and brings the tile home. A tap asks the game to place
// the character (at rest) or to give it back (in a slot); a tile on its way takes no tap.
#include <functional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class AnswerCell;
class Image;
class Text;
class Transform;
class WordGuessGameController;

class CharacterCell : public Component, public PointerClickHandler {
public:
    static constexpr double kMoveSeconds = 0.15;

    // Gives the cell `character` of the question ("" hides it) and brings its tile home.
    void Setup(const std::string& character, WordGuessGameController* root);
    // Moves the tile to the world position `pos` in kMoveSeconds; `done` runs once when the move
    // ends or is cut short (a new move, a Setup, the tile gone).
    void DoMove(Vector3 pos, std::function<void()> done);

    // Colours the tile's picture (a judged answer); Setup gives it its own colour back.
    void SetTint(Color color);
    Color Tint() const;

    const std::string& Character() const { return character_; }
    AnswerCell* SelectedCell() const;
    void SetSelectedCell(AnswerCell* slot);
    // The tile's home in world space (the tile's own position until it is recorded).
    Vector3 StartPos() const;
    bool StartRecorded() const { return recorded_; }
    bool Moving() const { return moving_; }
    // The tile (first child) and its label; null when the cell has none.
    Transform* Tile() const;
    Text* Label() const;

    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StopMove();

    Ref<WordGuessGameController> root_;
    Ref<Transform> tile_;
    Ref<Text> label_;
    Ref<Image> tileImage_;
    Color restColor_{1, 1, 1, 1};
    Ref<AnswerCell> selected_;
    std::string character_;
    Vector3 restLocal_;  // the tile's local position at rest
    bool recorded_ = false;
    bool moving_ = false;
    std::function<void()> moveDone_;
};

}  // namespace tx
