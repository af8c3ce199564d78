/*
 * Puts the guess game's question record and its controller, a TemplateAsset component, into the
 * content registry under fixed names, each with its Reflect function, and then has the game's
 * content check register itself.
 */
#include "minigames/guess/GuessGameTypes.h"

#include "minigames/guess/GuessGameContentCheck.h"
#include "minigames/guess/GuessGameController.h"
#include "platform/content/ContentTypes.h"
#include "scenes/TemplateAsset.h"

namespace tx {

void RegisterGuessGameTypes() {
    ContentTypes::RegisterRecord<GuessGameController::QuestionData>("GuessQuestionData",
                                                                    &GuessGameController::QuestionData::Reflect);
    ContentTypes::RegisterComponent<GuessGameController, TemplateAsset>("GuessGameController",
                                                                        &GuessGameController::Reflect);
    GuessGameContentCheck::Register();
}

}  // namespace tx
