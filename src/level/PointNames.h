#pragma once
// How point names of plain picture levels are read: "P3" is correct answer 3, "E12" error
// point 12. Shared by the close-up display and the content check, so both read a name alike.
#include <optional>
#include <string>

namespace tx {

// The number left once every `letter` is taken out of `name` ("E12" → 12); nothing when the
// rest is not a whole number.
std::optional<int> PointNumber(const std::string& name, char letter);

}  // namespace tx
