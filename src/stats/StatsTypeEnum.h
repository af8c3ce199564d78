#pragma once
// Registers the StatsType enumeration with the content registry, so content names statistics
// by name ("Stamina"). Safe to call more than once.
namespace tx {

void RegisterStatsTypeEnum();

}  // namespace tx
