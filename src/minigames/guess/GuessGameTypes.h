#pragma once
namespace tx {

// Registers the guess game's components with the content registry. Safe to call more than once.
void RegisterGuessGameTypes();

}  // namespace tx
