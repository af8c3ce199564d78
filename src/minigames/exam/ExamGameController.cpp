/*
 * Runs the grading of one exam paper, from collecting its answers to finishing or failing the
 * level. Awake wires it up: an answer's change signal leads to OnCellChanged, which refreshes the
 * totals and opens the submit button, and that button leads to Submit. Submit fixes the verdict in
 * correct_, then starts the scroll and the delayed Conclude side by side; Conclude reads correct_
 * only after its wait. Callbacks that need the game, and the coroutine, hold weak handles rather
 * than a bare this, so one that runs late finds no game and does nothing.
 */
#include "minigames/exam/ExamGameController.h"

#include <string>

#include "level/LevelFailure.h"
#include "level/LevelManager.h"
#include "minigames/MiniGameTipButton.h"
#include "minigames/exam/ExamGameCellScript.h"
#include "platform/core/Log.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

ExamGameController::ExamGameController() = default;
ExamGameController::~ExamGameController() = default;

void ExamGameController::Reflect(TypeInfo<ExamGameController>& t) {
    t.Field("scoreText", &ExamGameController::scoreText)
        .Field("totalText", &ExamGameController::totalText)
        .Field("submitButton", &ExamGameController::submitButton)
        .Field("tipButton", &ExamGameController::tipButton)
        .Field("backButton", &ExamGameController::backButton)
        .Field("sr", &ExamGameController::sr);
}

// Sizes the groups from scoreText before walking the cells, because a cell's groupIndex is checked
// against that size. Missing parts are only logged, so every later use of a label or button tests
// its handle again.
void ExamGameController::Awake() {
    TemplateAsset::Awake();
    LevelManager::SpGameStart();
    const std::string who = "exam \"" + GetTransform()->Path() + "\"";
    if (Button* submit = submitButton.Get())
        submit->SetInteractable(false);
    else
        Log::Error(who + ": no submit button (submitButton), so the paper cannot be handed in");
    if (!totalText) Log::Error(who + ": no total label (totalText), so the total does not show");

    // The cells, and the groups the subtotal labels show.
    groups_.assign(scoreText.size(), {});
    for (std::size_t i = 0; i < scoreText.size(); ++i)
        if (Text* label = scoreText[i].Get())
            label->SetText("");
        else
            Log::Error(who + ": scoreText[" + std::to_string(i) + "] names no label, so group " + std::to_string(i) +
                       "'s subtotal does not show");
    if (Text* total = totalText.Get()) total->SetText("");
    for (ExamGameCellScript* cell : GetGameObject()->GetComponentsInChildren<ExamGameCellScript>(true)) {
        cell->SetGame(this);
        cells_.emplace_back(cell);
        const std::int32_t group = cell->groupIndex;
        if (group >= 0 && static_cast<std::size_t>(group) < groups_.size()) {
            groups_[static_cast<std::size_t>(group)].emplace_back(cell);
        } else {
            Log::Error(who + ": the answer \"" + cell->GetTransform()->Path() + "\" is in group " +
                       std::to_string(group) + ", which has no subtotal label (scoreText has " +
                       std::to_string(scoreText.size()) + "); it counts in the total only");
        }
        Ref<ExamGameController> self(this);
        // A negative group becomes groups_.size(), one past the last valid index, so OnCellChanged
        // skips the subtotal but still updates the total. With three labels, group -1 becomes 3
        // and group 5 stays 5; both fail the test against 3.
        const std::size_t index = group >= 0 ? static_cast<std::size_t>(group) : groups_.size();
        cd_.Add(cell->OnChange().Subscribe([self, index](const Unit&) {
            if (ExamGameController* game = self.Get()) game->OnCellChanged(index);
        }));
    }
    if (cells_.empty()) Log::Error(who + ": the paper has no answer to grade (no ExamGameCellScript below it)");

    Ref<ExamGameController> self(this);
    if (Button* submit = submitButton.Get())
        cd_.Add(submit->OnClickAsObservable().Subscribe([self](const Unit&) {
            if (ExamGameController* game = self.Get()) game->Submit();
        }));
    // The hint and its answer: the shared hint button of the mini-games.
    if (Button* tip = tipButton.Get())
        tip->GetGameObject()->GetOrAddComponent<MiniGameTipButton>();
    else
        Log::Error(who + ": no tip button (tipButton), so the hint cannot be opened");
    if (ScrollRect* paper = sr.Get()) {
        // A tap on the paper's background (anything but an answer) reaches the scroll view's
        // object; a drag does not click.
        Button* background = paper->GetComponent<Button>();
        if (!background) {
            background = paper->GetGameObject()->AddComponent<Button>();
            background->SetTransition(SelectableTransition::None);
        }
        cd_.Add(background->OnClickAsObservable().Subscribe([self](const Unit&) {
            if (ExamGameController* game = self.Get()) game->ClearSelection();
        }));
    } else {
        Log::Error(who + ": no scroll view (sr), so the paper does not scroll when handed in");
    }
    if (Button* back = backButton.Get())
        cd_.Add(back->OnClickAsObservable().Subscribe([](const Unit&) { SceneInfoManager::BackScene(); }));
}

// Drops the subscriptions first, so no tap or change reaches a game being torn down. The kill
// finds the scroll sequence through the target ScrollThrough gave it.
void ExamGameController::OnDestroy() {
    cd_.Dispose();
    if (ScrollRect* paper = sr.Get()) Tweens::Kill(paper);
    TemplateAsset::OnDestroy();
}

ExamGameCellScript* ExamGameController::CurrentSelected() const { return currentSelected_.Get(); }

void ExamGameController::SetCurrentSelected(ExamGameCellScript* cell) {
    currentSelected_ = Ref<ExamGameCellScript>(cell);
}

void ExamGameController::ClearSelection() {
    ExamGameCellScript* cell = currentSelected_.Get();
    // Emptied before the cell is told, so code that ShowUnselected reaches already sees no
    // selection.
    currentSelected_.Reset();
    if (cell) cell->ShowUnselected();
}

// A paper with no living cell gives false, not true, so an empty paper cannot be handed in.
bool ExamGameController::AllMarked() const {
    bool any = false;
    for (const Ref<ExamGameCellScript>& cell : cells_) {
        if (!cell) continue;  // a cell that is gone is not graded
        if (!cell->Selected()) return false;
        any = true;
    }
    return any;
}

// Adds the scores up afresh on every change instead of adjusting a running sum, so changing a mark
// cannot count an answer twice. Two marked answers scoring 5 each give the label "10".
void ExamGameController::OnCellChanged(std::size_t group) {
    if (group < groups_.size()) {
        const std::vector<Ref<ExamGameCellScript>>& cells = groups_[group];
        bool marked = true;
        std::int32_t sum = 0;
        for (const Ref<ExamGameCellScript>& cell : cells)
            if (cell) {
                marked = marked && cell->Selected();
                sum += cell->Score();
            }
        // Until the whole group is marked the label keeps its text and the partial sum is dropped.
        // The index fits scoreText too, as Awake gave groups_ the same size.
        if (marked)
            if (Text* label = scoreText[group].Get()) label->SetText(std::to_string(sum));
    }
    if (!AllMarked()) return;
    std::int32_t total = 0;
    for (const Ref<ExamGameCellScript>& cell : cells_)
        if (cell) total += cell->Score();
    if (Text* label = totalText.Get()) label->SetText(std::to_string(total));
    if (Button* submit = submitButton.Get(); submit && !submitted_) submit->SetInteractable(true);
}

void ExamGameController::Submit() {
    if (submitted_ || !AllMarked() || CurrentSelected()) return;
    if (Button* submit = submitButton.Get(); submit && !submit->Interactable()) return;
    // Set before the cells are locked and checked, so a change they signal meanwhile cannot enable
    // the button, and a nested Submit returns at once.
    submitted_ = true;
    if (Button* submit = submitButton.Get()) submit->SetInteractable(false);
    bool correct = true;
    for (const Ref<ExamGameCellScript>& cell : cells_)
        if (ExamGameCellScript* c = cell.Get()) {
            c->Lock();
            // CheckCorrect stands left of && so that it runs even after a wrong mark: with
            // verdicts false then true, both cells are called and the result stays false.
            correct = c->CheckCorrect() && correct;  // every verdict shows
        }
    correct_ = correct;
    Log::Info(std::string("exam: the paper is handed in, ") + (correct ? "every mark justified" : "misjudged"));
    ScrollThrough();
    Tasks::Start(this, Conclude(Ref<ExamGameController>(this)));
}

void ExamGameController::ScrollThrough() {
    ScrollRect* paper = sr.Get();
    if (!paper) return;
    Tweens::Kill(paper);
    paper->StopMovement();
    Ref<ScrollRect> ref(paper);
    const auto to = [ref](float end, double seconds) {
        return Tweens::To([ref] { return ref ? ref->VerticalNormalizedPosition() : 0.0f; },
                          [ref](float v) {
                              if (ScrollRect* s = ref.Get()) s->SetVerticalNormalizedPosition(v);
                          },
                          end, seconds)
            .SetEase(Ease::Linear);
    };
    Tweens::Sequence()
        .Append(to(1, kScrollUpSeconds))
        .AppendInterval(kScrollWaitSeconds)
        .Append(to(0, kScrollDownSeconds))
        .SetTarget(paper);
}

// Static, with the handle as a parameter: the coroutine frame keeps its own copy across the wait,
// and the game is looked up only afterwards. If it is gone by then, the level is neither finished
// nor failed from here.
Task<void> ExamGameController::Conclude(Ref<ExamGameController> self) {
    co_await Tasks::Delay(kSubmitSeconds);
    ExamGameController* game = self.Get();
    if (!game) co_return;
    if (game->correct_) {
        Log::Info("exam: every mark was justified");
        LevelManager::LevelFinish();
    } else {
        Log::Info("exam: some marks were not justified");
        LevelManager::LevelFail(LevelFailure::Misjudged);
    }
}

}  // namespace tx
