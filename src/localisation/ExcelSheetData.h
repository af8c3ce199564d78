#pragma once
// One sheet of a language sheet file: its rows (one per identifier).
#include <cstdint>
#include <string>
#include <vector>

#include "localisation/ColData.h"
#include "platform/content/TypeInfo.h"

namespace tx {

struct ExcelSheetData {
    std::int32_t dataColNumber = 0;  // number of language columns (informative)
    // The language of each column, as the sheet's header names them ("简体中文", "English").
    // Empty: the columns follow the controller's languageOrder.
    std::vector<std::string> languages;
    std::vector<ColData> sheetData;

    static void Reflect(TypeInfo<ExcelSheetData>& t) {
        t.Field("dataColNumber", &ExcelSheetData::dataColNumber)
            .Field("languages", &ExcelSheetData::languages)
            .Field("sheetData", &ExcelSheetData::sheetData);
    }
};

}  // namespace tx
