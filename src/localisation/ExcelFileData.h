#pragma once
// A language sheet file as the game loads it: a data asset of one or more sheets. Designers
// write it as "<name>.sheet.csv" (see platform/content/SheetFile.h), which the content packer
// turns into this asset (key "<name>.asset"); a "<name>.asset.json" file works as well.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localisation/ExcelSheetData.h"
#include "platform/content/ContentProblem.h"
#include "platform/scene/DataAsset.h"

namespace tx {

class ExcelFileData : public DataAsset {
public:
    ExcelFileData() : DataAsset("ExcelFileData") {}

    std::vector<ExcelSheetData> sheets;

    // Reads the asset of `key` ("Assets/…/Strings.asset") from a content folder: the sheet
    // "….sheet.csv" when there is one, else "….asset.json". Every fault goes to `problems`
    // (or the error log) naming the file; rows with faults are left out. Null when there is
    // no such file or it is no ExcelFileData.
    static std::unique_ptr<ExcelFileData> LoadFromContent(const std::filesystem::path& contentFolder,
                                                          const std::string& key,
                                                          std::vector<ContentProblem>* problems = nullptr);
    // A sheet's CSV text (`source` names it in messages).
    static std::unique_ptr<ExcelFileData> FromSheetText(std::string_view text, const std::string& source,
                                                        std::vector<ContentProblem>* problems = nullptr);

    static void Reflect(TypeInfo<ExcelFileData>& t) { t.Field("sheets", &ExcelFileData::sheets); }
};

}  // namespace tx
