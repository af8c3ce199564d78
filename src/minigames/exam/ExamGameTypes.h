#pragma once
namespace tx {

// Registers the exam game's components with the content registry. Safe to call more than once.
void RegisterExamGameTypes();

}  // namespace tx
