#pragma once
namespace tx {

// Registers the localisation types with the content system and the language sheet check with
// the content validator.
void RegisterLocalisationTypes();

}  // namespace tx
