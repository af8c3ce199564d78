/*
 * Keeps the two-way link between an answer slot and the character cell placed in it: SetTarget
 * writes both ends and ClearTarget undoes them. Setup unlinks whatever the last question left
 * before it shows or hides the slot, and IsCorrect compares the linked cell's character with the
 * expected one.
 */
#include "minigames/wordguess/AnswerCell.h"

#include "minigames/wordguess/CharacterCell.h"
#include "minigames/wordguess/WordGuessGameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {

bool AnswerCell::IsEmpty() const { return !current_; }
CharacterCell* AnswerCell::CurrentCell() const { return current_.Get(); }

void AnswerCell::Setup(const std::string& character, WordGuessGameController* root) {
    root_ = Ref<WordGuessGameController>(root);
    character_ = character;
    ClearTarget();
    GetGameObject()->SetActive(!character.empty());
}

void AnswerCell::SetTarget(CharacterCell* cell) {
    current_ = Ref<CharacterCell>(cell);
    if (cell) cell->SetSelectedCell(this);
}

void AnswerCell::ClearTarget() {
    // The cell's back link is cleared only while it still names this slot; a cell since reset or
    // placed elsewhere keeps its own.
    if (CharacterCell* cell = current_.Get(); cell && cell->SelectedCell() == this) cell->SetSelectedCell(nullptr);
    current_.Reset();
}

bool AnswerCell::IsCorrect() const {
    const CharacterCell* cell = current_.Get();
    return cell && !character_.empty() && cell->Character() == character_;
}

Vector3 AnswerCell::MovePos() const {
    const Transform* place = GetTransform()->GetChild(0);
    return place ? place->Position() : GetTransform()->Position();
}

void AnswerCell::OnPointerClick(PointerEventData&) {
    if (WordGuessGameController* root = root_.Get(); root && !IsEmpty()) root->OnAnswerClick(this);
}

}  // namespace tx
