/*
 * Drives one answer's selection, marking and verdict by switching its images and buttons. Awake
 * brings the parts into their hidden state, then Start connects the clicks to Tap and Mark. Both
 * consult the controller's current selection, which the cell does not store itself, and both do
 * nothing once Lock has set locked_. ShowSelected and ShowUnselected switch the look, the latter
 * reading the stored mark through ShowMark. CheckCorrect judges that mark and may leave the sizing
 * of the verdict picture to Update.
 */
#include "minigames/exam/ExamGameCellScript.h"

#include "minigames/exam/ExamGameController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tx {
namespace {

constexpr Color kTransparent{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};

// Takes null, so callers can pass a part the content left out. It switches the part's whole
// GameObject, and with it everything below that object.
void Show(Component* part, bool on) {
    if (part) part->GetGameObject()->SetActive(on);
}

// Shows `key` on `image`, the picture of an earlier key gone at once (not shown while the new
// one loads).
void ShowPicture(Image* image, const AssetKey& key) {
    image->SetSpriteKey(AssetKey());
    image->SetSpriteKey(key);
}

}  // namespace

// The content check looks up groupIndex, the image and button references and the sprite keys by
// these same strings, so a field renamed here must be renamed there too.
void ExamGameCellScript::Reflect(TypeInfo<ExamGameCellScript>& t) {
    t.Field("correctResult", &ExamGameCellScript::correctResult)
        .Field("groupIndex", &ExamGameCellScript::groupIndex)
        .Field("clickArea", &ExamGameCellScript::clickArea)
        .Field("resultImage", &ExamGameCellScript::resultImage)
        .Field("conclusionImage", &ExamGameCellScript::conclusionImage)
        .Field("correctButton", &ExamGameCellScript::correctButton)
        .Field("wrongButton", &ExamGameCellScript::wrongButton)
        .Field("resultCorrectSp", &ExamGameCellScript::resultCorrectSp, AssetKind::Sprite)
        .Field("resultWrongSp", &ExamGameCellScript::resultWrongSp, AssetKind::Sprite)
        .Field("conclusionCorrectSp", &ExamGameCellScript::conclusionCorrectSp, AssetKind::Sprite)
        .Field("conclusionWrongSp", &ExamGameCellScript::conclusionWrongSp, AssetKind::Sprite);
}

std::string ExamGameCellScript::Describe() const { return "exam: the answer \"" + GetTransform()->Path() + "\""; }

// Adds a missing Button here because Start looks it up to subscribe to its clicks.
void ExamGameCellScript::Awake() {
    if (Image* area = clickArea.Get()) {
        area->SetColor(kTransparent);
        // The area takes its taps through a Button (one without a colour tint when the content
        // gave none: the area's colour is the selection's).
        if (!area->GetComponent<Button>())
            area->GetGameObject()->AddComponent<Button>()->SetTransition(SelectableTransition::None);
    } else {
        Log::Error(Describe() + " has no tap area (clickArea), so it cannot be selected or marked");
    }
    if (!correctButton || !wrongButton)
        Log::Error(Describe() + " lacks a mark button (" +
                   (!correctButton ? std::string("correctButton") : std::string("wrongButton")) +
                   "), so it cannot be marked that way");
    if (!resultImage) Log::Error(Describe() + " has no mark image (resultImage), so its mark does not show");
    if (!conclusionImage)
        Log::Error(Describe() + " has no verdict image (conclusionImage), so its verdict does not show");
    Show(resultImage.Get(), false);
    Show(conclusionImage.Get(), false);
    Show(correctButton.Get(), false);
    Show(wrongButton.Get(), false);
}

void ExamGameCellScript::Start() {
    // The handlers capture a Ref instead of a bare this and test it on each click, so they do
    // nothing when it no longer yields a cell.
    Ref<ExamGameCellScript> self(this);
    if (Image* area = clickArea.Get())
        if (Button* tap = area->GetComponent<Button>())
            cd_.Add(tap->OnClickAsObservable().Subscribe([self](const Unit&) {
                if (ExamGameCellScript* cell = self.Get()) cell->Tap();
            }));
    if (Button* right = correctButton.Get())
        cd_.Add(right->OnClickAsObservable().Subscribe([self](const Unit&) {
            if (ExamGameCellScript* cell = self.Get()) cell->Mark(MarkedCorrect);
        }));
    if (Button* wrong = wrongButton.Get())
        cd_.Add(wrong->OnClickAsObservable().Subscribe([self](const Unit&) {
            if (ExamGameCellScript* cell = self.Get()) cell->Mark(MarkedWrong);
        }));
}

// Retries each frame until the verdict sprite is there, since its native size is unknown before.
// If the image itself is gone, the flag is cleared to end the waiting.
void ExamGameCellScript::Update() {
    if (!verdictSizePending_) return;
    Image* image = conclusionImage.Get();
    if (!image) {
        verdictSizePending_ = false;
    } else if (image->ActiveSprite()) {
        image->SetNativeSize();
        verdictSizePending_ = false;
    }
}

void ExamGameCellScript::OnDestroy() {
    cd_.Dispose();
    // The controller must not keep a destroyed cell as its selection; a selection that belongs to
    // another cell is left alone.
    if (ExamGameController* game = game_.Get(); game && game->CurrentSelected() == this)
        game->SetCurrentSelected(nullptr);
}

void ExamGameCellScript::SetGame(ExamGameController* game) { game_ = Ref<ExamGameController>(game); }

void ExamGameCellScript::ShowSelected() {
    if (Image* area = clickArea.Get()) area->SetColor(kWhite);
    Show(correctButton.Get(), true);
    Show(wrongButton.Get(), true);
    Show(resultImage.Get(), false);
}

void ExamGameCellScript::ShowMark() {
    Image* image = resultImage.Get();
    if (!image) return;
    // Leaves early so that the choice of picture below has only the two marked states to tell
    // apart.
    if (_currentState == Unmarked) {
        Show(image, false);
        return;
    }
    ShowPicture(image, _currentState == MarkedCorrect ? resultCorrectSp : resultWrongSp);
    Show(image, true);
}

void ExamGameCellScript::ShowUnselected() {
    if (Image* area = clickArea.Get()) area->SetColor(kTransparent);
    Show(correctButton.Get(), false);
    Show(wrongButton.Get(), false);
    ShowMark();
}

// The selected look is applied before the old selection is cleared. On a second tap the reverse
// order would put the selected look back on an answer that has just been deselected. When another
// answer was selected, that selection is cleared first and this cell then takes its place.
void ExamGameCellScript::Tap() {
    ExamGameController* game = game_.Get();
    if (locked_ || !game) return;
    ShowSelected();
    if (ExamGameCellScript* current = game->CurrentSelected()) {
        game->ClearSelection();
        if (current == this) return;  // a second tap deselects
    }
    game->SetCurrentSelected(this);
}

// The state is stored first because ShowUnselected picks the mark picture from it. Subscribers are
// told last, so they read the new Score: changing ✗ to ✓ takes it from 0 to 5. Choosing the same
// mark again notifies them as well.
void ExamGameCellScript::Mark(State state) {
    if (locked_ || state == Unmarked) return;
    _currentState = state;
    if (ExamGameController* game = game_.Get(); game && game->CurrentSelected() == this)
        game->SetCurrentSelected(nullptr);
    ShowUnselected();
    onChange_.OnNext();
}

// The flag stops direct calls to Tap and Mark, while switching off the buttons stops the clicks at
// their source. ShowUnselected brings back the mark of an answer that was still selected when the
// paper was handed in.
void ExamGameCellScript::Lock() {
    locked_ = true;
    if (Image* area = clickArea.Get())
        if (Button* tap = area->GetComponent<Button>()) tap->SetInteractable(false);
    if (Button* right = correctButton.Get()) right->SetInteractable(false);
    if (Button* wrong = wrongButton.Get()) wrong->SetInteractable(false);
    ShowUnselected();
}

bool ExamGameCellScript::CheckCorrect() {
    // A ✗ on an answer whose correctResult is false counts as justified, just like a ✓ on a true
    // one.
    const bool justified = (_currentState == MarkedCorrect && correctResult) ||
                           (_currentState == MarkedWrong && !correctResult);
    Image* image = conclusionImage.Get();
    // An unmarked answer gets no verdict picture; without an image the result is still returned.
    if (_currentState == Unmarked || !image) return justified;
    ShowPicture(image, justified ? conclusionCorrectSp : conclusionWrongSp);
    Show(image, true);
    // Assumes the sprite is still loading and leaves the sizing to Update, unless the sprite is
    // already there and can be sized at once.
    verdictSizePending_ = true;
    if (image->ActiveSprite()) {
        image->SetNativeSize();
        verdictSizePending_ = false;
    }
    return justified;
}

}  // namespace tx
