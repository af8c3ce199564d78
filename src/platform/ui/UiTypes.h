#pragma once
// Registers the interface components and their records and enumerations with the content
// registry. Safe to call more than once.
namespace tx {

void RegisterUiTypes();

}  // namespace tx
