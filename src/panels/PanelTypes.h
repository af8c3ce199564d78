#pragma once
// Registers the common panels (notice, settings, loading screens), the game configuration
// (GameConfig), the enumerations their content names (PanelMessageType, StatsType) and the
// transition's circle wipe effect, and the galleries of controls and panels. Safe to call more than once.
namespace tx {

void RegisterPanelTypes();

}  // namespace tx
