#pragma once

namespace tx {

// Mouse buttons; touches report Left.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

}  // namespace tx
