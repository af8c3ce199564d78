/*
 * Checks CsvReader::Read on small texts: the cells and starting lines of the records, and the
 * position and message of the faults. Reading goes on after a fault, so one result can hold both
 * records and faults.
 */
#include "platform/content/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tx {
namespace {

using Cells = std::vector<std::string>;

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Cells> records;
    // Needs as many entries as records, since the test indexes both with i.
    std::vector<int> lines;  // where each record starts
};

TEST(CsvReaderTest, ReadsSpreadsheetQuotingLineBreaksAndBom) {
    const ReadCase cases[] = {
        {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CRLF and a final line break", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lone CR", "a\rb", {{"a"}, {"b"}}, {1, 2}},
        {"byte-order mark", "\xEF\xBB\xBFID,x\n", {{"ID", "x"}}, {1}},
        {"comma in quotes", "\"a,b\",c", {{"a,b", "c"}}, {1}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"", {{"say \"hi\"", "\""}}, {1}},
        {"line breaks in quotes", "\"l1\r\nl2\nl3\",x\ny,z", {{"l1\nl2\nl3", "x"}, {"y", "z"}}, {1, 4}},
        {"empty cells", ",,\n\"\",x\na,", {{"", "", ""}, {"", "x"}, {"a", ""}}, {1, 2, 3}},
        {"blank line", "a\n\nb", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
        {"Chinese text", "ID,简体中文\n开始,\"你好，世界\"", {{"ID", "简体中文"}, {"开始", "你好，世界"}}, {1, 2}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReader::Result result = CsvReader::Read(c.text);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(result.faults.empty()) << result.faults.front().message;
        ASSERT_EQ(result.records.size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(result.records[i].cells, c.records[i]);
            EXPECT_EQ(result.records[i].line, c.lines[i]);
        }
    }
}

struct FaultCase {
    const char* name;
    std::string text;
    int line, column;
    const char* message;             // a part of it
    std::vector<Cells> keptRecords;  // the sound ones
};

TEST(CsvReaderTest, MalformedRecordsAreReportedWithLineAndColumnAndTheRestIsRead) {
    // Lines and columns start at 1: after 中文 the quote is in column 3, though it is the seventh
    // byte. A record with broken quoting is left out, while one that is not UTF-8 is kept with its
    // bytes unchanged. An unclosed quote is reported where it opens and takes the rest of the text
    // with it.
    const FaultCase cases[] = {
        {"quote inside an unquoted cell", "ab\"c,d\nx,y", 1, 3, "a quote inside a cell", {{"x", "y"}}},
        {"text after the closing quote", "ok\n\"ab\"c,d\nx", 2, 5, "text after the closing quote", {{"ok"}, {"x"}}},
        {"columns count characters", "中文\"x\ny", 1, 3, "a quote inside a cell", {{"y"}}},
        {"quote never closed", "x\n\"abc\ndef", 2, 1, "never closed", {{"x"}}},
        {"not UTF-8", "ok\n\xC3(,b\n", 2, 1, "not UTF-8", {{"ok"}, {"\xC3(", "b"}}},
        {"overlong form", "a,\xC0\xAF", 1, 3, "not UTF-8", {{"a", "\xC0\xAF"}}},
        {"surrogate", "\xED\xA0\x80", 1, 1, "not UTF-8", {{"\xED\xA0\x80"}}},
        {"cut-off sequence at the end", "a\n\xE4\xB8", 2, 1, "not UTF-8", {{"a"}, {"\xE4\xB8"}}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReader::Result result = CsvReader::Read(c.text);
        ASSERT_EQ(result.faults.size(), 1u);
        EXPECT_EQ(result.faults[0].line, c.line);
        EXPECT_EQ(result.faults[0].column, c.column);
        EXPECT_NE(result.faults[0].message.find(c.message), std::string::npos) << result.faults[0].message;
        ASSERT_EQ(result.records.size(), c.keptRecords.size());
        for (std::size_t i = 0; i < c.keptRecords.size(); ++i) EXPECT_EQ(result.records[i].cells, c.keptRecords[i]);
    }
}

TEST(CsvReaderTest, EveryFaultIsReportedInTextOrder) {
    const CsvReader::Result result = CsvReader::Read("a\"b\n\xFF\nc\"\n\"ok\"x\n");
    ASSERT_EQ(result.faults.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(result.faults[static_cast<std::size_t>(i)].line, i + 1);
}

}  // namespace
}  // namespace tx
