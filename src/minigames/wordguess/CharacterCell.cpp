/*
 * Shows one pool character and animates its tile between the cell's own place and an answer slot.
 * Awake finds the tile, its label and its picture; Start records the home position, which StartPos
 * and Setup use from then on. The controller moves the tile through DoMove, and moving_ is set for
 * the length of a flight. A tap is passed on according to selected_, the slot the character sits
 * in.
 */
#include "minigames/wordguess/CharacterCell.h"

#include "minigames/wordguess/AnswerCell.h"
#include "minigames/wordguess/WordGuessGameController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {

void CharacterCell::Awake() {
    Transform* tile = GetTransform()->GetChild(0);
    tile_ = Ref<Transform>(tile);
    label_ = Ref<Text>(tile ? tile->GetGameObject()->GetComponentInChildren<Text>(true) : nullptr);
    tileImage_ = Ref<Image>(tile ? tile->GetGameObject()->GetComponent<Image>() : nullptr);
    // Setup paints the tile with this colour again, which undoes the tint of a right answer.
    if (Image* image = tileImage_.Get()) restColor_ = image->GetColor();
    if (!tile || !label_)
        Log::Error("word guess: the character cell \"" + GetTransform()->Path() + "\" has " +
                   (tile ? "no text label under its first child" : "no child (its tile)") +
                   ", so its character does not show or move");
}

Transform* CharacterCell::Tile() const { return tile_.Get(); }
Text* CharacterCell::Label() const { return label_.Get(); }
AnswerCell* CharacterCell::SelectedCell() const { return selected_.Get(); }
void CharacterCell::SetSelectedCell(AnswerCell* slot) { selected_ = Ref<AnswerCell>(slot); }

void CharacterCell::SetTint(Color color) {
    if (Image* image = tileImage_.Get()) image->SetColor(color);
}

Color CharacterCell::Tint() const {
    const Image* image = tileImage_.Get();
    return image ? image->GetColor() : restColor_;
}

void CharacterCell::Start() {
    if (Transform* tile = tile_.Get()) restLocal_ = tile->LocalPosition();
    recorded_ = true;
}

void CharacterCell::OnDestroy() { moving_ = false; }

Vector3 CharacterCell::StartPos() const {
    Transform* tile = tile_.Get();
    if (!tile) return GetTransform()->Position();
    // Worked out from the cell rather than read from the tile, which may be away in a slot at this
    // moment.
    return recorded_ ? GetTransform()->TransformPoint(restLocal_) : tile->Position();
}

void CharacterCell::StopMove() {
    if (Transform* tile = tile_.Get()) Tweens::Kill(tile);
    moving_ = false;
}

void CharacterCell::Setup(const std::string& character, WordGuessGameController* root) {
    root_ = Ref<WordGuessGameController>(root);
    character_ = character;
    selected_.Reset();
    StopMove();
    SetTint(restColor_);
    if (character.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    if (Text* label = label_.Get()) label->SetText(character);
    // Before its first frame the tile has not moved: it is home already.
    if (Transform* tile = tile_.Get(); tile && recorded_) tile->SetLocalPosition(restLocal_);
}

void CharacterCell::DoMove(Vector3 pos, std::function<void()> done) {
    StopMove();
    Transform* tile = tile_.Get();
    if (!tile) {
        // Without a tile the move counts as ended at once; the controller's count of moves would
        // otherwise stay above zero and no answer would be judged.
        if (done) done();
        return;
    }
    // Set only after StopMove, which clears it.
    moving_ = true;
    Ref<CharacterCell> self(this);
    // The tile is named as the tween's target because StopMove kills by that same pointer. The
    // callback holds a Ref, since the cell can be gone before the tween ends.
    Tweens::Move(tile, pos, kMoveSeconds).SetTarget(tile).OnKill([self, done] {
        if (CharacterCell* cell = self.Get()) cell->moving_ = false;
        if (done) done();
    });
}

void CharacterCell::OnPointerClick(PointerEventData&) {
    WordGuessGameController* root = root_.Get();
    if (!root || !recorded_ || moving_ || character_.empty()) return;
    if (AnswerCell* slot = selected_.Get())
        root->OnAnswerClick(slot);
    else
        root->OnQuestionClick(this);
}

}  // namespace tx
