/*
 * Makes both exam components known to the content registry under the names given here, and hooks
 * the exam folder check into the content validator.
 */
#include "minigames/exam/ExamGameTypes.h"

#include "minigames/exam/ExamGameCellScript.h"
#include "minigames/exam/ExamGameContentCheck.h"
#include "minigames/exam/ExamGameController.h"
#include "platform/content/ContentTypes.h"

namespace tx {

void RegisterExamGameTypes() {
    ContentTypes::RegisterComponent<ExamGameController, TemplateAsset>("ExamGameController");
    ContentTypes::RegisterComponent<ExamGameCellScript>("ExamGameCellScript");
    ExamGameContentCheck::Register();
}

}  // namespace tx
