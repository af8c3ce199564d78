/*
 * Binds the four padding fields to the names content uses for them.
 */
#include "platform/ui/RectOffset.h"

namespace tx {

void RectOffset::Reflect(TypeInfo<RectOffset>& t) {
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
}

}  // namespace tx
