#include "minigames/MiniGameTypes.h"

#include "minigames/MiniGameTipButton.h"
#include "minigames/guess/GuessGameTypes.h"
#include "minigames/wordguess/WordGuessGameTypes.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterMiniGameTypes() {
    ContentTypes::RegisterComponent<MiniGameTipButton>(
        "MiniGameTipButton", +[](TypeInfo<MiniGameTipButton>&) {});
    RegisterGuessGameTypes();
    RegisterWordGuessGameTypes();
}

}  // namespace tx
