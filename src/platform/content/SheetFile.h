#pragma once
// Language sheets as level designers author them: "<name>.sheet.csv" files below Assets/,
// saved from a spreadsheet as CSV (UTF-8, see CsvReader). The first row is the header: "ID",
// then one column per language, named as the language is named in content ("简体中文").
// Every other row is one identifier and its text in each language:
//
//   ID,简体中文
//   StartButton,开始游戏
//   Notice_Stamina,"体力不足，
//   看广告领取体力？"
//
// Rows whose cells are all empty are skipped (spreadsheets save blank rows that way).
// The content packer turns the sheet into the data asset the game loads (key "<name>.asset",
// type ExcelFileData, one sheet):
//   {"$type": "ExcelFileData", "sheets": [{"dataColNumber": 1,
//     "sheetData": [{"id": "StartButton", "data": ["开始游戏"]}, …]}]}
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class SheetFile {
public:
    static constexpr std::string_view kEnding = ".sheet.csv";
    static constexpr std::string_view kIdHeader = "ID";
    static constexpr std::string_view kDataAssetType = "ExcelFileData";

    struct Row {
        int line = 0;  // where the row starts in the file
        std::string id;
        std::vector<std::string> cells;  // one per language column
    };
    struct Sheet {
        int headerLine = 0;                  // 0 when there is no header
        std::vector<std::string> languages;  // the header after "ID"
        std::vector<Row> rows;               // the sound rows, in file order
    };

    static bool IsSheetPath(std::string_view path) { return path.ends_with(kEnding); }

    // Reads a sheet. Each fault becomes a problem naming `file`, its line and column: bad
    // quoting, text that is not UTF-8, a missing or malformed header, a row with the wrong
    // number of cells, a row without an identifier, an identifier with blanks around it, and
    // an identifier that appears twice. Rows with faults are left out; the rest is returned.
    static Sheet Parse(std::string_view text, const std::string& file, std::vector<ContentProblem>& problems);

    // The data asset's JSON text for a sheet.
    static std::string ToDataAssetJson(const Sheet& sheet);
};

}  // namespace tx
