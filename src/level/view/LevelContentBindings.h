#pragma once
// What level content may ask of the level's view and flow from its nodes.
//
// Custom action handlers (a CustomAction's "action": {"handlers": [...]}); each finishes its
// action when the operation is over:
//   Level.CloseFeature        closes every open close-up sub-picture (LevelFeatureScript)
//   Level.CloseFeatureMask    fades the close-up's darkening mask out
//   Level.HideUI              hides the HUD title, the hint button and the error counter
//   Level.ShowUI              shows them again (as at the start of play)
//   Level.ResetPosImmediate   puts the picture back at its start view at once
//   Level.ShowWrongEffect     the wrong-tap cross at objectParams[0]
//   Level.MoveTrail           the answer trail from objectParams[0] to objectParams[1]
//   Dialogue.Skip             shows the speech box's current line whole at once
//   LevelFinishPanelScript.NextLevelClick / .ContinueClick   (the finish panel's own)
// A handler whose object is missing, or without the part of the view it drives, logs a warning
// and finishes at once, so its node goes on.
//
// Functional checks (a FunctionalCheck's "checkFunc": {"handlers": [...]}):
//   Level.FeatureOpen         a close-up sub-picture is open
//   Level.QuestionPending     the level waits for an answer
//   Dialogue.Shown            the speech box is on screen
//
// Declared with the level view's types, for the whole process, so the content check knows them.
namespace tx {
void DeclareLevelContentBindings();
}  // namespace tx
