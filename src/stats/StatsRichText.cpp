/*
 * Finds the label by its RichText component and returns it as Text.
 */
#include "stats/StatsRichText.h"

#include "platform/ui/Text.h"

namespace tx {

Text* StatsRichText::FindLabel() const { return GetComponent<RichText>(); }

}  // namespace tx
