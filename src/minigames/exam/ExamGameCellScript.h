#pragma once
// One answer on the exam paper that the player grades: marked right (✓, worth 5 points) or
// wrong (✗), and after the paper is handed in judged against what the answer really is.
//
// When created its tap area is transparent and its mark, its verdict and both mark buttons are
// hidden. A tap on the tap area selects the answer for marking (the area turns white, the mark
// buttons show, the mark hides); a second tap on the selected answer deselects it and shows its
// mark again. ✓ or ✗ marks the answer, ends the selection and announces the change (OnChange).
// Which answer is selected belongs to the game the cell is graded in (ExamGameController): the
// controller collects its cells when it is created and hands itself to each; a cell without a
// game takes no tap. After the paper is handed in the controller locks every cell:
// it takes no tap and no mark any more.
//
// Content faults (no tap area, no mark buttons, no mark or verdict image) are logged naming the
// cell; the cell goes on without the missing part. The content check reports them before play.
#include <cstdint>
#include <string>

#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Button;
class ExamGameController;
class Image;

class ExamGameCellScript : public Component {
public:
    static constexpr std::int32_t kScore = 5;  // a ✓ mark's worth
    enum State : std::int32_t { Unmarked = 0, MarkedCorrect = 1, MarkedWrong = 2 };

    // Configuration (content fields).
    bool correctResult = false;                       // the answer really is right
    std::int32_t groupIndex = 0;                      // its question group (the game's scoreText label of that index)
    Ref<Image> clickArea;                             // the tap area: transparent, white while the answer is selected
    Ref<Image> resultImage;                           // the player's mark
    Ref<Image> conclusionImage;                       // the verdict once the paper is handed in
    Ref<Button> correctButton;                        // marks ✓ (shown while selected)
    Ref<Button> wrongButton;                          // marks ✗ (shown while selected)
    AssetKey resultCorrectSp, resultWrongSp;          // the marks ✓ and ✗
    AssetKey conclusionCorrectSp, conclusionWrongSp;  // the verdicts: the mark is justified, or not

    static void Reflect(TypeInfo<ExamGameCellScript>& t);

    // 5 when marked ✓, else 0 (whether or not the mark is justified).
    std::int32_t Score() const { return _currentState == MarkedCorrect ? kScore : 0; }
    // The answer carries a mark (✓ or ✗).
    bool Selected() const { return _currentState != Unmarked; }
    State CurrentState() const { return _currentState; }
    // Fires whenever the player marks the answer.
    Observable<Unit> OnChange() const { return onChange_.AsObservable(); }

    // The verdict: the mark is justified (✓ on a right answer, ✗ on a wrong one; an unmarked
    // answer never is). A marked answer shows its verdict at the sprite's own size.
    bool CheckCorrect();

    // ---- called by the game ----
    void SetGame(ExamGameController* game);
    ExamGameController* Game() const { return game_.Get(); }
    // The tap on the tap area: selects the answer, or deselects it when it was selected.
    void Tap();
    // Marks the answer ✓ (MarkedCorrect) or ✗ (MarkedWrong).
    void Mark(State state);
    // Looks unselected again: tap area transparent, mark buttons hidden, the mark shown if any.
    void ShowUnselected();
    // Takes no tap and no mark from now on (the paper has been handed in).
    void Lock();
    bool Locked() const { return locked_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSelected();
    void ShowMark();
    std::string Describe() const;

    State _currentState = Unmarked;
    Subject<Unit> onChange_;
    Ref<ExamGameController> game_;
    bool locked_ = false;
    bool verdictSizePending_ = false;  // the verdict's picture is loading; sized once it is there
    CompositeDisposable cd_;
};

}  // namespace tx
