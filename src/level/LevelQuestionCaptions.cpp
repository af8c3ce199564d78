#include "level/LevelQuestionCaptions.h"

#include "level/LevelManager.h"
#include "level/LevelState.h"
#include "level/LevelView.h"
#include "platform/core/TextFormat.h"

namespace tx {

void LevelQuestionCaptions::Reflect(TypeInfo<LevelQuestionCaptions>& t) {
    t.Field("captions", &LevelQuestionCaptions::captions);
}

std::string LevelQuestionCaptions::CaptionOf(std::int32_t question) const {
    if (question < 1 || static_cast<std::size_t>(question) > captions.size()) return {};
    const MLSID& caption = captions[static_cast<std::size_t>(question - 1)];
    return IsBlank(caption.ID) ? std::string() : caption.ToLocalizeString();
}

void LevelQuestionCaptions::Awake() {
    subscription_ = LevelManager::OnQuestionChange().Subscribe([this](const Unit&) { OnQuestionChange(); });
}

void LevelQuestionCaptions::OnDestroy() { subscription_.Dispose(); }

void LevelQuestionCaptions::OnQuestionChange() {
    // The question is announced more than once as a level starts; each caption shows once.
    // After the last answer the question number moves past the last question: no caption.
    if (LevelManager::CurrentLevelState() == LevelState::Finish) return;
    const std::int32_t question = LevelManager::CurrentLevelQuestion();
    if (question == shownQuestion_) return;
    const std::string caption = CaptionOf(question);
    if (caption.empty()) return;
    shownQuestion_ = question;
    LevelView::Hud().ShowIntro(caption);
}

}  // namespace tx
