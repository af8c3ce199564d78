/*
 * Formats the record's three floats as bracketed text through TextFormat.
 */
#include "widgets/SerializableVector3.h"

#include "platform/core/TextFormat.h"

namespace tx {

std::string SerializableVector3::ToString() const { return TextFormat::Format("[{0}, {1}, {2}]", x, y, z); }

}  // namespace tx
