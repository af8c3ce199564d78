#pragma once
// The exam game: the player grades a child's exam paper. Every gradable answer on the paper
// carries an ExamGameCellScript; the player marks each one right (✓, 5 points) or wrong (✗).
// A question group's subtotal shows once all its answers are marked; the total shows once every
// answer is marked, which also enables the submit button. Submitting reveals on every answer
// whether the player's mark was justified, scrolls the paper to its top and then through to its
// bottom, and kSubmitSeconds after the press finishes the level (every mark justified) or fails
// it (misjudged; the game offers no revive and no more chances: the failure page's retry starts
// the level again).
//
// The root component of the game's template (a TemplateAsset on the game interface root). When
// created it starts the level's play (SpGameStart), disables the submit button, collects every
// cell below it (each cell is given this game), empties the subtotal and total labels and binds
// the buttons: submit, the hint (the tip button carries the shared MiniGameTipButton; one is
// added when the content has none), a tap on the paper's background (clears the selection; the
// scroll view's object takes the taps through a Button, added when the content has none) and
// back (the scene before).
//
// The answer selected for marking is this game's (a weak handle, empty once its cell is gone),
// so a game played again never sees a cell of the one before. Submitting is ignored until every
// answer is marked, while an answer is selected, and once the paper has been handed in: after
// the first submit the submit button and every cell are locked, so the paper is judged once.
//
// Content faults (a cell whose group has no subtotal label, a paper without cells, missing
// labels, buttons or the scroll view) are logged naming the object; play goes on without the
// missing part. The content check (ExamGameContentCheck) reports them with file and place.
#include <cstdint>
#include <vector>

#include "platform/content/TypeInfo.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Task.h"
#include "platform/scene/Object.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class Button;
class ExamGameCellScript;
class ScrollRect;
class Text;

class ExamGameController : public TemplateAsset {
public:
    static constexpr double kSubmitSeconds = 3.3;      // from the press to the finish or the failure
    static constexpr double kScrollUpSeconds = 0.3;    // to the paper's top
    static constexpr double kScrollWaitSeconds = 0.4;  // at the top
    static constexpr double kScrollDownSeconds = 1.5;  // through to the bottom

    ExamGameController();
    ~ExamGameController() override;

    // Configuration (content fields).
    std::vector<Ref<Text>> scoreText;  // label i shows the subtotal of group i
    Ref<Text> totalText;
    Ref<Button> submitButton;
    Ref<Button> tipButton;
    Ref<Button> backButton;
    Ref<ScrollRect> sr;  // the scroll view holding the paper

    static void Reflect(TypeInfo<ExamGameController>& t);

    // ---- the selection ----
    // The answer selected for marking, or null.
    ExamGameCellScript* CurrentSelected() const;
    void SetCurrentSelected(ExamGameCellScript* cell);
    // Deselects the selected answer, if any (it shows its mark again).
    void ClearSelection();

    // ---- play ----
    // The submit button's press: judged once every answer is marked, nothing is selected and
    // the paper has not been handed in yet; otherwise nothing.
    void Submit();

    // ---- what the game is at ----
    const std::vector<Ref<ExamGameCellScript>>& Cells() const { return cells_; }
    bool AllMarked() const;
    bool Submitted() const { return submitted_; }
    // The verdict of the handed-in paper: every mark justified (false before the submit).
    bool Correct() const { return correct_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCellChanged(std::size_t group);
    void ScrollThrough();
    static Task<void> Conclude(Ref<ExamGameController> self);

    std::vector<Ref<ExamGameCellScript>> cells_;
    std::vector<std::vector<Ref<ExamGameCellScript>>> groups_;  // by scoreText label
    Ref<ExamGameCellScript> currentSelected_;
    bool submitted_ = false;
    bool correct_ = false;
    CompositeDisposable cd_;
};

}  // namespace tx
