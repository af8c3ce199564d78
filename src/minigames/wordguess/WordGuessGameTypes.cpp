#include "minigames/wordguess/WordGuessGameTypes.h"

#include "minigames/wordguess/AnswerCell.h"
#include "minigames/wordguess/CharacterCell.h"
#include "minigames/wordguess/WordGuessContentCheck.h"
#include "minigames/wordguess/WordGuessGameController.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterWordGuessGameTypes() {
    ContentTypes::RegisterComponent<WordGuessGameController, TemplateAsset>("WordGuessGameController");
    // The game adds the cells to its templates; their copies are made with the cells.
    ContentTypes::RegisterComponent<CharacterCell>(
        "CharacterCell", +[](TypeInfo<CharacterCell>&) {});
    ContentTypes::RegisterComponent<AnswerCell>(
        "AnswerCell", +[](TypeInfo<AnswerCell>&) {});
    WordGuessContentCheck::Register();
}

}  // namespace tx
