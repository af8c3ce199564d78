#pragma once
namespace tx {

// Registers the word guess game's components with the content registry. Safe to call more than once.
void RegisterWordGuessGameTypes();

}  // namespace tx
