#pragma once
// One sheet of a language sheet file: its rows (one per identifier).
#include <cstdint>
#include <vector>

#include "localisation/ColData.h"
#include "platform/content/TypeInfo.h"

namespace tx {

struct ExcelSheetData {
    std::int32_t dataColNumber = 0;  // number of language columns (informative)
    std::vector<ColData> sheetData;

    static void Reflect(TypeInfo<ExcelSheetData>& t) {
        t.Field("dataColNumber", &ExcelSheetData::dataColNumber).Field("sheetData", &ExcelSheetData::sheetData);
    }
};

}  // namespace tx
