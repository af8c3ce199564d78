/*
 * Makes the localisation enum, records, data assets and components known to the content system by
 * name, and adds the language sheet check to the content validator.
 */
#include "localisation/LocalisationTypes.h"

#include "localisation/ColData.h"
#include "localisation/ExcelFileData.h"
#include "localisation/ExcelSheetData.h"
#include "localisation/LanguageSheetCheck.h"
#include "localisation/MLSController.h"
#include "localisation/MLSControllerRef.h"
#include "localisation/MLSController_Remote.h"
#include "localisation/MLSID.h"
#include "localisation/MLSImage.h"
#include "localisation/MultiLanguageImage.h"
#include "localisation/RichTextMlsProvider.h"
#include "localisation/SupportLanguageType.h"
#include "localisation/TextMlsProvider.h"
#include "localisation/WorldTextMlsProvider.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"

namespace tx {

void RegisterLocalisationTypes() {
    // These names stand for the languages in content. LanguageSheetCheck compares the texts of
    // languageOrder with LanguageName, so the spellings here and there must agree.
    ContentTypes::RegisterEnum<SupportLanguageType>("SupportLanguageType", {{"UNKNOWN", SupportLanguageType::UNKNOWN},
                                                                            {"简体中文", SupportLanguageType::简体中文},
                                                                            {"English", SupportLanguageType::English}});
    // Rows nest in sheets and sheets in the file asset, so all three types are needed to read one
    // language sheet.
    ContentTypes::RegisterRecord<ColData>("ColData");
    ContentTypes::RegisterRecord<ExcelSheetData>("ExcelSheetData");
    ContentTypes::RegisterDataAsset<ExcelFileData>("ExcelFileData");
    // LanguageSheetCheck looks for this name and "MLSController" in the "$type" of the JSON
    // assets, so a rename must be made in both places.
    ContentTypes::RegisterDataAsset<MLSController_Remote>("MLSController_Remote");
    ContentTypes::RegisterRecord<MLSControllerRef>("MLSControllerRef");
    ContentTypes::RegisterDataAsset<MLSController>("MLSController");
    ContentTypes::RegisterRecord<MLSID>("MLSID");
    ContentTypes::RegisterComponent<TextMlsProvider>("TextMlsProvider");
    ContentTypes::RegisterComponent<RichTextMlsProvider>("RichTextMlsProvider");
    ContentTypes::RegisterComponent<WorldTextMlsProvider>("WorldTextMlsProvider");
    ContentTypes::RegisterComponent<MultiLanguageImage>("MultiLanguageImage");
    ContentTypes::RegisterComponent<MLSImage>("MLSImage");
    // Added as a folder check because it compares several files with each other, which no single
    // asset can show.
    ContentValidator::AddFolderCheck("language sheet", &LanguageSheetCheck::Run);
}

}  // namespace tx
