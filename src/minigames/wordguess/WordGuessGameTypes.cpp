#include "minigames/wordguess/WordGuessGameTypes.h"

namespace tx {

void RegisterWordGuessGameTypes() {}

}  // namespace tx
