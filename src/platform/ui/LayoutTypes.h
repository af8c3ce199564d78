#pragma once
// Registers the layout components (groups, elements, fitters, the scroll view), their records
// and enumerations with the content registry. Safe to call more than once.
namespace tx {

void RegisterLayoutTypes();

}  // namespace tx
