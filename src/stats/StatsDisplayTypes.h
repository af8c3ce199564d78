#pragma once
// Registers the statistic displays (StatsText, StatsRichText, StatsRestoreTimeCounter,
// ErrorCounterScript) with the content registry, with the enumerations and record they use.
// Safe to call more than once; needs the scene types (TemplateAsset) registered too.
namespace tx {

void RegisterStatsDisplayTypes();

}  // namespace tx
