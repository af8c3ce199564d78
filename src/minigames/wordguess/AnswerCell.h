#pragma once
// One answer slot of a word guess game. Its first child marks where a placed character's tile
// goes. Setup gives the slot the character it expects for a question (none: the slot is hidden)
// and empties it; a tap on a filled slot asks the game to give its character back.
#include <string>

#include "platform/core/Vector3.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class CharacterCell;
class WordGuessGameController;

class AnswerCell : public Component, public PointerClickHandler {
public:
    void Setup(const std::string& character, WordGuessGameController* root);
    // `cell` sits in this slot now.
    void SetTarget(CharacterCell* cell);
    // The slot is empty again; its cell (if any) sits nowhere.
    void ClearTarget();
    // Filled with a cell showing the expected character.
    bool IsCorrect() const;

    bool IsEmpty() const;
    CharacterCell* CurrentCell() const;
    const std::string& Character() const { return character_; }
    // Where a placed tile goes, in world space now (the first child; the slot itself without one).
    Vector3 MovePos() const;

    void OnPointerClick(PointerEventData& data) override;

private:
    Ref<WordGuessGameController> root_;
    Ref<CharacterCell> current_;
    std::string character_;
};

}  // namespace tx
