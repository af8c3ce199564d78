/*
 * Plays a list of picture questions: the player fills answer slots with characters from a shuffled
 * pool, and a full row is judged. Awake filters the questions, readies the templates and sets up
 * the first question; taps then arrive from the cells through OnQuestionClick and OnAnswerClick.
 * Both start a counted tile move whose end leads to CheckComplete, which calls Judge once nothing
 * is in flight. A right answer goes on to NextQuestion after a delay; a wrong one costs a retry
 * and sends the tiles home. judging_ stays set until the board is ready again.
 */
#include "minigames/wordguess/WordGuessGameController.h"

#include <algorithm>
#include <utility>

#include "base/Adverts.h"
#include "base/GameSounds.h"
#include "base/SoundIds.h"
#include "level/LevelFailure.h"
#include "level/LevelManager.h"
#include "minigames/wordguess/AnswerCell.h"
#include "minigames/wordguess/CharacterCell.h"
#include "platform/content/AssetKind.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

WordGuessGameController::WordGuessGameController() = default;
WordGuessGameController::~WordGuessGameController() = default;

// These names are the keys in the content, and the content check reads several of them by the same
// strings, so a renamed field must change in both places.
void WordGuessGameController::Reflect(TypeInfo<WordGuessGameController>& t) {
    t.Field("questionSprites", &WordGuessGameController::questionSprites, AssetKind::Sprite)
        .Field("questionCharacters", &WordGuessGameController::questionCharacters)
        .Field("answers", &WordGuessGameController::answers)
        .Field("maxErrorCount", &WordGuessGameController::maxErrorCount)
        .Field("slotCapacity", &WordGuessGameController::slotCapacity)
        .Field("poolCapacity", &WordGuessGameController::poolCapacity)
        .Field("questionImage", &WordGuessGameController::questionImage)
        .Field("CharacterCellGo", &WordGuessGameController::CharacterCellGo)
        .Field("AnswerCellGo", &WordGuessGameController::AnswerCellGo)
        .Field("questionIndexText", &WordGuessGameController::questionIndexText)
        .Field("errorCounterText", &WordGuessGameController::errorCounterText)
        .Field("questionIndexFormat", &WordGuessGameController::questionIndexFormat)
        .Field("errorCounterFormat", &WordGuessGameController::errorCounterFormat)
        .Field("backButton", &WordGuessGameController::backButton)
        .Field("adButton", &WordGuessGameController::adButton)
        .Field("bgm", &WordGuessGameController::bgm, AssetKind::AudioClip)
        .Field("correctTint", &WordGuessGameController::correctTint);
}

void WordGuessGameController::Awake() {
    TemplateAsset::Awake();
    LevelManager::SpGameStart();
    random_.seed(std::random_device{}());
    const std::string who = "word guess \"" + GetTransform()->Path() + "\"";

    const WordGuessQuestions check(questionSprites, questionCharacters, answers, slotCapacity, poolCapacity);
    for (const WordGuessProblem& problem : check.Problems())
        Log::Error(who + ": " + problem.field +
                   (problem.index ? "[" + std::to_string(*problem.index) + "]" : std::string()) + ": " +
                   problem.message);
    // From here on only playable questions count: the progress label, questionIndex_ and the end
    // of the level all go by this list, not by the content lists.
    questions_ = check.Playable();
    if (questions_.empty()) Log::Error(who + ": no question can be played");

    if (GameObject* go = CharacterCellGo.Get()) {
        characterTemplate_ = Ref<CharacterCell>(go->GetOrAddComponent<CharacterCell>());
        go->SetActive(false);
    } else {
        Log::Error(who + ": no pool character template (CharacterCellGo), so no question can be played");
    }
    if (GameObject* go = AnswerCellGo.Get()) {
        answerTemplate_ = Ref<AnswerCell>(go->GetOrAddComponent<AnswerCell>());
        go->SetActive(false);
    } else {
        Log::Error(who + ": no answer slot template (AnswerCellGo), so no question can be played");
    }
    // A question needs both templates. With the list emptied, QuestionSetup shows 0 of 0 and
    // returns before it builds any cell.
    if (!characterTemplate_ || !answerTemplate_) questions_.clear();

    questionIndex_ = 0;
    currentLife_ = maxErrorCount;
    QuestionSetup();
    ShowRetries();

    if (Button* back = backButton.Get())
        cd_.Add(back->OnClickAsObservable().Subscribe([](const Unit&) { SceneInfoManager::BackScene(); }));
    Ref<WordGuessGameController> self(this);
    if (Button* ad = adButton.Get())
        cd_.Add(ad->OnClickAsObservable().Subscribe([self](const Unit&) {
            WordGuessGameController* game = self.Get();
            if (!game || game->failed_) return;  // no revive: after the failure the advert is not offered
            Adverts::Get().ShowRV(
                [self] {
                    if (WordGuessGameController* g = self.Get()) g->OnAdvertReward();
                },
                {}, kAdvertPlacement);
        }));
    if (!bgm.empty()) {
        music_.key = bgm;
        cd_.Add(music_.LoadClip().Subscribe(
            [](AudioClip* clip) {
                if (clip) GameSounds::Get().SwitchMusicClip(clip, kMusicFadeSeconds);
            },
            [who](std::exception_ptr) { Log::Error(who + ": its music could not be loaded"); }));
    }
}

void WordGuessGameController::Start() {
    Image* image = questionImage.Get();
    if (!image || questionIndex_ >= questions_.size()) return;
    // With four questions and questionIndex_ 0 this sets pictures 3, 2 and 1, and the line after
    // the loop sets 0. The current picture must come last, since the image keeps the last key it
    // is given.
    for (std::size_t i = questions_.size(); i-- > questionIndex_ + 1;)
        image->SetSpriteKey(AssetKey(questions_[i].picture));
    image->SetSpriteKey(AssetKey(questions_[questionIndex_].picture));
}

void WordGuessGameController::OnDestroy() {
    cd_.Dispose();
    TemplateAsset::OnDestroy();
}

// Slots are kept between questions, so answerCells_ can be longer than the present answer. Setup
// gave the surplus an empty character, and that is what leaves them out here; the order is that of
// the answer.
std::vector<AnswerCell*> WordGuessGameController::ShownSlots() const {
    std::vector<AnswerCell*> shown;
    for (const Ref<AnswerCell>& slot : answerCells_)
        if (AnswerCell* s = slot.Get(); s && !s->Character().empty()) shown.push_back(s);
    return shown;
}

void WordGuessGameController::QuestionSetup() {
    const std::size_t count = questions_.size();
    // min holds the number at the total. With five questions, index 0 gives 1 and 5; with none,
    // both numbers are 0.
    if (Text* text = questionIndexText.Get())
        text->SetText(TextFormat::Format(questionIndexFormat.ToLocalizeString(),
                                         static_cast<int>(count == 0 ? 0 : std::min(questionIndex_ + 1, count)),
                                         static_cast<int>(count)));
    if (questionIndex_ >= count) return;
    const WordGuessQuestion& question = questions_[questionIndex_];
    Log::Info("word guess: question " + std::to_string(questionIndex_ + 1) + " of " + std::to_string(count));

    // The pool, shuffled: every character gets a random key, in ascending order of the keys.
    std::vector<std::pair<std::uint32_t, std::string>> keyed;
    for (const std::string& c : question.pool) keyed.emplace_back(random_(), c);
    // If A, B and C draw 70, 12 and 40, the pool is dealt as B, C, A. Equal keys keep their order
    // in the pool.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Cells are reused and only added when a pool is larger than those before: after a pool of 12,
    // one of 10 makes no copy, and the two surplus cells are hidden by a Setup with an empty
    // character.
    if (CharacterCell* original = characterTemplate_.Get())
        while (characterCells_.size() < keyed.size()) {
            CharacterCell* copy = Instantiate(*original, original->GetTransform()->Parent());
            if (!copy) break;
            copy->GetGameObject()->SetName("Char" + std::to_string(characterCells_.size() + 1));
            characterCells_.emplace_back(copy);
        }
    for (std::size_t i = 0; i < characterCells_.size(); ++i)
        if (CharacterCell* cell = characterCells_[i].Get()) cell->Setup(i < keyed.size() ? keyed[i].second : "", this);

    if (Image* image = questionImage.Get()) image->SetSpriteKey(AssetKey(question.picture));

    if (AnswerCell* original = answerTemplate_.Get()) {
        while (answerCells_.size() < question.answer.size()) {
            AnswerCell* copy = Instantiate(*original, original->GetTransform()->Parent());
            if (!copy) break;
            copy->GetGameObject()->SetName("Slot" + std::to_string(answerCells_.size() + 1));
            answerCells_.emplace_back(copy);
        }
        for (std::size_t i = 0; i < answerCells_.size(); ++i)
            if (AnswerCell* slot = answerCells_[i].Get())
                slot->Setup(i < question.answer.size() ? question.answer[i] : "", this);
    }
}

void WordGuessGameController::ShowRetries() {
    if (Text* text = errorCounterText.Get())
        text->SetText(TextFormat::Format(errorCounterFormat.ToLocalizeString(), static_cast<int>(currentLife_)));
}

void WordGuessGameController::OnAdvertReward() {
    if (failed_) return;  // a reward that arrives after the failure changes nothing
    currentLife_ += kAdvertRetries;
    ShowRetries();
}

// The controller's tile moves all go through here, so *moves_ counts the tiles in flight. The
// count drops before `then` runs, because CheckComplete and Judge's callback test it for zero. It
// is shared with the callback, which can run after the controller is gone; `then` is skipped in
// that case and so may use its own self unchecked.
void WordGuessGameController::Move(CharacterCell* cell, Vector3 to, std::function<void()> then) {
    ++*moves_;
    Ref<WordGuessGameController> self(this);
    std::shared_ptr<int> moves = moves_;
    cell->DoMove(to, [self, moves, then] {
        --*moves;
        if (self && then) then();
    });
}

void WordGuessGameController::OnQuestionClick(CharacterCell* cell) {
    if (!TakesTaps() || !cell || cell->Character().empty() || cell->SelectedCell() || cell->Moving()) return;
    AnswerCell* target = nullptr;
    for (AnswerCell* slot : ShownSlots())
        if (slot->IsEmpty()) {
            target = slot;
            break;
        }
    if (!target) return;  // every slot is filled
    // The slot is claimed before the tile sets off, so a tap on another character during the
    // flight finds the next empty slot.
    target->SetTarget(cell);
    Ref<WordGuessGameController> self(this);
    Move(cell, target->MovePos(), [self] { self->CheckComplete(); });
}

void WordGuessGameController::OnAnswerClick(AnswerCell* slot) {
    if (!TakesTaps() || !slot || slot->IsEmpty()) return;
    CharacterCell* cell = slot->CurrentCell();
    if (cell->Moving()) return;
    Ref<WordGuessGameController> self(this);
    Ref<AnswerCell> from(slot);
    Ref<CharacterCell> going(cell);
    // The slot stays filled until the tile is home, so no other character can take it during the
    // flight.
    Move(cell, cell->StartPos(), [self, from, going] {
        if (AnswerCell* s = from.Get(); s && s->CurrentCell() == going.Get()) s->ClearTarget();
        self->CheckComplete();
    });
}

// Say two tiles are flying to the last two gaps: the first to land leaves *moves_ at 1 and returns
// here, the second brings it to 0 and the answer is judged. A tile on its way out counts too, and
// its slot is empty by the time this runs.
void WordGuessGameController::CheckComplete() {
    if (!TakesTaps() || *moves_ > 0) return;  // judged once the last move in flight has ended
    const std::vector<AnswerCell*> shown = ShownSlots();
    if (shown.empty()) return;
    for (AnswerCell* slot : shown)
        if (slot->IsEmpty()) return;
    Judge();
}

void WordGuessGameController::Judge() {
    judging_ = true;
    const std::vector<AnswerCell*> shown = ShownSlots();
    const bool right = std::all_of(shown.begin(), shown.end(), [](AnswerCell* slot) { return slot->IsCorrect(); });
    if (right) {
        Log::Info("word guess: question " + std::to_string(questionIndex_ + 1) + " answered");
        GameSounds::Get().PlayEffectSound(SoundIds::CorrectAnswer);
        for (AnswerCell* slot : shown) slot->CurrentCell()->SetTint(correctTint);
        // Advanced at once, while the answered question stays on show until NextQuestion sets up
        // the next; judging_ stays set for that time.
        ++questionIndex_;
        Tasks::Start(this, NextQuestion(Ref<WordGuessGameController>(this)));
        return;
    }
    // A maxErrorCount of 3 allows two wrong answers: the count goes 2, 1, 0, and the third fails
    // the level, unless adverts added retries.
    --currentLife_;
    ShowRetries();
    Log::Info("word guess: a wrong answer, " + std::to_string(currentLife_) + " retries left");
    GameSounds::Get().FailureVibration();
    GameSounds::Get().PlayEffectSound(SoundIds::WrongTap);
    // Every character goes back, also those in the right slots; taps wait until all are home.
    Ref<WordGuessGameController> self(this);
    for (AnswerCell* slot : shown) {
        CharacterCell* cell = slot->CurrentCell();
        Ref<AnswerCell> from(slot);
        Ref<CharacterCell> going(cell);
        Move(cell, cell->StartPos(), [self, from, going] {
            if (AnswerCell* s = from.Get(); s && s->CurrentCell() == going.Get()) s->ClearTarget();
            // With four characters flying home the count falls from 4 to 0, and only the last
            // arrival clears judging_.
            if (*self->moves_ == 0) self->judging_ = false;
        });
    }
    if (currentLife_ <= 0) {
        failed_ = true;
        if (Button* ad = adButton.Get()) ad->SetInteractable(false);
        Log::Info("word guess: no retry left");
        LevelManager::LevelFail(LevelFailure::OutOfChances);
    }
}

Task<void> WordGuessGameController::NextQuestion(Ref<WordGuessGameController> self) {
    co_await Tasks::Delay(kNextQuestionSeconds);
    // The controller may have been destroyed during the delay, so self is looked up only after it.
    WordGuessGameController* game = self.Get();
    if (!game) co_return;
    if (game->questionIndex_ < game->questions_.size()) {
        game->QuestionSetup();
        game->judging_ = false;
        co_return;
    }
    game->finished_ = true;  // taps stay blocked
    Log::Info("word guess: every question answered");
    LevelManager::LevelFinish();
}

}  // namespace tx
