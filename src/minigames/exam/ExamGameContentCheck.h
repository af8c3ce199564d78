#pragma once
// The content validator's check of exam games: for every template below the folder's Assets/,
// the faults an exam paper would log and play around, with file and place:
// - for each ExamGameController: a paper without answers (no ExamGameCellScript below it), a
//   part that is not given (scoreText entries, totalText, submitButton, tipButton, backButton,
//   sr), a subtotal label whose group has no answer (it never shows);
// - for each ExamGameCellScript below it: a groupIndex that names no scoreText label, a part
//   that is not given (clickArea, resultImage, conclusionImage, correctButton, wrongButton, the
//   four sprites), a part that is the answer's own object (hiding it would hide the answer);
// - an ExamGameCellScript below no ExamGameController (it is never graded and takes no tap).
// Values of the wrong shape and references that name no object are the validator's own to
// report.
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class ExamGameContentCheck {
public:
    // Adds the check to the content validator (once per process).
    static void Register();
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
};

}  // namespace tx
