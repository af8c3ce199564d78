/*
 * Checks how a sheet, a CSV file with an ID column and one column per language, is parsed into
 * rows, turned into data asset JSON and mapped to an asset key. Parsing reports faults in a list
 * of problems with file and line, and still returns the rows it could keep. The layout checks tie
 * the .sheet.csv file name to the .asset key in both directions.
 */
#include "platform/content/SheetFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLayout.h"

namespace tx {
namespace {

// The text opens with a UTF-8 byte order mark, which has to be dropped or the first header cell
// would not equal "ID".
TEST(SheetFileTest, ReadsRowsSkippingBlankRowsAndKeepsWhereEachStarts) {
    std::vector<ContentProblem> problems;
    const SheetFile::Sheet sheet = SheetFile::Parse(
        "\xEF\xBB\xBF"
        "ID,简体中文\r\nA,\"一,二\"\r\n,\r\nB,\r\nC,\"第一行\n第二行\"\r\nD,四\r\n",
        "S.sheet.csv", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(sheet.headerLine, 1);
    EXPECT_EQ(sheet.languages, std::vector<std::string>{"简体中文"});
    // Five records follow the header and four remain. The one holding just a comma is blank and is
    // skipped without a problem, while "B," has an identifier and stays with an empty cell.
    ASSERT_EQ(sheet.rows.size(), 4u);
    EXPECT_EQ(sheet.rows[0].id, "A");
    EXPECT_EQ(sheet.rows[0].cells, std::vector<std::string>{"一,二"});
    EXPECT_EQ(sheet.rows[1].id, "B");
    EXPECT_EQ(sheet.rows[1].line, 4);
    EXPECT_EQ(sheet.rows[1].cells, std::vector<std::string>{""});
    EXPECT_EQ(sheet.rows[2].cells, std::vector<std::string>{"第一行\n第二行"});
    // Lines are counted in the file, not in records: the header is 1, A 2, the blank row 3, B 4, C
    // takes 5 and 6, so D starts at 7.
    EXPECT_EQ(sheet.rows[3].line, 7);  // after a cell over two lines

    const nlohmann::json asset = nlohmann::json::parse(SheetFile::ToDataAssetJson(sheet));
    EXPECT_EQ(asset["$type"], "ExcelFileData");
    // Counts the language columns without the ID column.
    EXPECT_EQ(asset["sheets"][0]["dataColNumber"], 1);
    EXPECT_EQ(asset["sheets"][0]["sheetData"][0]["id"], "A");
    EXPECT_EQ(asset["sheets"][0]["sheetData"][0]["data"][0], "一,二");
}

// One faulty sheet with the line and a part of the message expected for its single problem, and
// the number of rows that must survive.
struct BadSheet {
    const char* name;
    const char* text;
    int line;
    const char* message;
    std::size_t rowsKept;
};

TEST(SheetFileTest, FaultsNameTheFileAndLineAndLeaveOutTheRow) {
    // A fault in the header keeps no rows at all, while a fault in a row leaves its neighbours in
    // place. For an identifier used twice the first row stays and the message names its line, so A
    // and B remain. The text that is not UTF-8 is reported, yet its only row is still counted.
    const BadSheet cases[] = {
        {"empty file", "", 0, "no header row", 0},
        {"header without ID", "Name,简体中文\nA,一", 1, "the first header cell must be \"ID\", not \"Name\"", 0},
        {"header without languages", "ID\nA", 1, "names no language column", 0},
        {"language named twice", "ID,简体中文,简体中文\nA,一,二", 1, "is a column of the header twice", 0},
        {"unnamed language column", "ID,简体中文,\nA,一,二", 1, "header column 3 has no language name", 0},
        {"too many cells", "ID,简体中文\nA,一\nB,一,二", 3, "the row has 3 cells; the header has 2", 1},
        {"too few cells", "ID,简体中文,UNKNOWN\nA,一", 2, "the row has 2 cells; the header has 3", 0},
        {"no identifier", "ID,简体中文\n,一\nB,二", 2, "the row has no identifier", 1},
        {"blanks around the identifier", "ID,简体中文\nA ,一", 2, "has blanks at its start or end", 0},
        {"identifier twice", "ID,简体中文\nA,一\nB,二\nA,三", 4, "\"A\" is already a row of this sheet (line 2)", 2},
        {"bad quoting", "ID,简体中文\nA,\"一\"x\nB,二", 2, "text after the closing quote", 1},
        {"not UTF-8", "ID,简体中文\nA,\xFF\xFE", 2, "not UTF-8", 1},
    };
    for (const BadSheet& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ContentProblem> problems;
        const SheetFile::Sheet sheet = SheetFile::Parse(c.text, "Assets/L/S.sheet.csv", problems);
        // Exactly one problem: a fault must not set off further messages, and the index below
        // needs the entry to exist.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "Assets/L/S.sheet.csv");
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        EXPECT_EQ(sheet.rows.size(), c.rowsKept);
    }
}

TEST(SheetFileTest, SheetFilesAreDataAssetsKeyedAsAssets) {
    EXPECT_EQ(ContentLayout::KindOfFile("Assets/Localisation/Strings.sheet.csv"), AssetKind::DataAsset);
    EXPECT_EQ(ContentLayout::KeyOfFile("Assets/Localisation/Strings.sheet.csv"), "Assets/Localisation/Strings.asset");
    EXPECT_EQ(ContentLayout::NameOfKey("Assets/Localisation/Strings.asset"), "Strings");
    // The way back from key to file, placed under the content root given first. A key that does
    // not end in .asset has no sheet file and gives an empty path.
    EXPECT_EQ(ContentLayout::SheetFileOfKey("/c", "Assets/Localisation/Strings.asset"),
              std::filesystem::path("/c/Assets/Localisation/Strings.sheet.csv"));
    EXPECT_TRUE(ContentLayout::SheetFileOfKey("/c", "Assets/UI/A.template").empty());
    EXPECT_EQ(ContentLayout::KindOfFile("Assets/Text/table.csv"), AssetKind::Text);   // plain CSV stays a text
    EXPECT_EQ(ContentLayout::KindOfFile("Assets/Text/.sheet.csv"), AssetKind::Text);  // no name before the ending

    // The packed key ends in .asset as well, so code that looks up an asset by key need not know
    // that it was written as a sheet.
    const auto packed = AssetKinds::ForContentFile("Assets/Localisation/Strings.sheet.csv");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->key, "Assets/Localisation/Strings.asset");
    EXPECT_EQ(packed->kind, AssetKind::DataAsset);
}

}  // namespace
}  // namespace tx
