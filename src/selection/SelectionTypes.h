#pragma once
// Registers the level selection's components and records with the content system. Safe to
// call more than once.
namespace tx {

void RegisterSelectionTypes();

}  // namespace tx
