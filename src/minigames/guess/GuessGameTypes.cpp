#include "minigames/guess/GuessGameTypes.h"

namespace tx {

void RegisterGuessGameTypes() {}

}  // namespace tx
