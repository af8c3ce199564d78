#pragma once

namespace tx {

// The dodge game's content types and its content check.
void RegisterDodgeGameTypes();

}  // namespace tx
