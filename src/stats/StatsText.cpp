/*
 * Supplies the Text component that the shared base writes into.
 */
#include "stats/StatsText.h"

#include "platform/ui/Text.h"

namespace tx {

Text* StatsText::FindLabel() const { return GetComponent<Text>(); }

}  // namespace tx
