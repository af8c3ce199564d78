#pragma once
// The word guess game: a picture and a shuffled pool of characters per question; the player
// taps characters into the answer slots from left to right and taps a filled slot to give its
// character back. Once every slot is filled and no tile is on its way, the answer is judged: a
// right one moves on after a second (the last one finishes the level), a wrong one sends every
// character back and costs a retry; with none left the level fails (out of chances). The
// advert button adds three retries while the game is in play; once the game has failed it
// takes no tap (the game offers no revive: the failure page's retry starts the level again).
//
// The root component of the game's template (a TemplateAsset on the game interface root). When
// created it starts the level's play (SpGameStart), makes the two cell templates (their objects
// switched off; copies are made under the same parent and reused from question to question),
// shows the first question and the retries, binds the back and advert buttons and switches the
// music to `bgm`. The hint button is a MiniGameTipButton of the template. On its first frame it
// loads every question's picture, so a new question never shows the one before.
//
// Moves in flight are counted: placing and returning may overlap, and judging waits until none
// is left. Taps are ignored while an answer is judged and after the finish or the failure.
//
// Content faults (question lists of different lengths, a pool lacking a character of its answer,
// an answer longer than the slots, a missing part) are logged naming the object and the
// question; such questions are left out and play goes on with the others. The content check
// (WordGuessContentCheck) reports the same faults with file and place.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "localisation/MLSID.h"
#include "minigames/wordguess/WordGuessQuestions.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Task.h"
#include "platform/scene/Object.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class AnswerCell;
class Button;
class CharacterCell;
class Image;
class Text;

class WordGuessGameController : public TemplateAsset {
public:
    static constexpr double kNextQuestionSeconds = 1.0;
    static constexpr double kMusicFadeSeconds = 0.5;
    static constexpr std::int32_t kAdvertRetries = 3;
    static constexpr const char* kAdvertPlacement = "cishu";
    static constexpr std::int32_t kDefaultSlotCapacity = 4;
    static constexpr std::int32_t kDefaultPoolCapacity = 12;

    WordGuessGameController();
    ~WordGuessGameController() override;

    // Configuration (content fields).
    std::vector<std::string> questionSprites;          // sprite key of each question's picture
    std::vector<std::string> questionCharacters;       // each question's pool
    std::vector<std::string> answers;                  // each question's answer (one slot a character)
    std::int32_t maxErrorCount = 3;                    // retries at the start
    std::int32_t slotCapacity = kDefaultSlotCapacity;  // slots the answer row has room for
    std::int32_t poolCapacity = kDefaultPoolCapacity;  // characters the pool has room for
    Ref<Image> questionImage;
    Ref<GameObject> CharacterCellGo;
    Ref<GameObject> AnswerCellGo;
    Ref<Text> questionIndexText;
    Ref<Text> errorCounterText;
    MLSID questionIndexFormat;  // "{0}" the question's number, "{1}" the number of questions
    MLSID errorCounterFormat;   // "{0}" the retries left
    Ref<Button> backButton;
    Ref<Button> adButton;
    std::string bgm;                            // audio clip key of the game's music
    Color correctTint{0.55f, 0.85f, 0.45f, 1};  // the placed tiles' colour while a right answer shows

    static void Reflect(TypeInfo<WordGuessGameController>& t);

    // ---- play ----
    void QuestionSetup();
    // A pool character was tapped: it goes to the first empty slot.
    void OnQuestionClick(CharacterCell* cell);
    // A filled slot was tapped: its character goes back to the pool.
    void OnAnswerClick(AnswerCell* slot);
    // Judges the answer once every shown slot is filled and no move is in flight.
    void CheckComplete();

    // ---- what the game is at ----
    std::size_t QuestionIndex() const { return questionIndex_; }
    std::size_t QuestionCount() const { return questions_.size(); }
    std::int32_t CurrentLife() const { return currentLife_; }
    int MovesInFlight() const { return *moves_; }
    bool Judging() const { return judging_; }
    bool Failed() const { return failed_; }
    bool Finished() const { return finished_; }
    const std::vector<Ref<CharacterCell>>& CharacterCells() const { return characterCells_; }
    const std::vector<Ref<AnswerCell>>& AnswerCells() const { return answerCells_; }
    // The shown slots of the current question, in order.
    std::vector<AnswerCell*> ShownSlots() const;

protected:
    void Awake() override;
    // Asks the picture for every question's picture once, so that each is there when its
    // question begins (the picture keeps what it loaded while it lives).
    void Start() override;
    void OnDestroy() override;

private:
    bool TakesTaps() const { return !judging_ && !failed_ && !finished_; }
    void Move(CharacterCell* cell, Vector3 to, std::function<void()> then);
    void Judge();
    void ShowRetries();
    void OnAdvertReward();
    static Task<void> NextQuestion(Ref<WordGuessGameController> self);

    std::vector<WordGuessQuestion> questions_;
    Ref<CharacterCell> characterTemplate_;
    Ref<AnswerCell> answerTemplate_;
    std::vector<Ref<CharacterCell>> characterCells_;
    std::vector<Ref<AnswerCell>> answerCells_;
    std::size_t questionIndex_ = 0;
    std::int32_t currentLife_ = 0;
    std::shared_ptr<int> moves_ = std::make_shared<int>(0);
    bool judging_ = false;
    bool failed_ = false;
    bool finished_ = false;
    std::mt19937 random_;
    RemoteAudioClip music_;
    CompositeDisposable cd_;
};

}  // namespace tx
