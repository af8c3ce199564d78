#pragma once
// Reads comma-separated text as spreadsheets save it (RFC 4180): records end at a line break
// (LF, CRLF or a lone CR); a cell in double quotes may hold commas, line breaks and doubled
// quotes (""), which stand for one quote. A UTF-8 byte-order mark at the start is skipped.
// Line breaks inside quoted cells are kept as "\n".
//
// Faults do not stop the reading: a record with malformed quoting is left out and reported
// with its line and column, and the reader goes on at the next line. Bytes that are not UTF-8
// are reported once per line. Lines and columns are 1-based; columns count characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class CsvReader {
public:
    struct Record {
        int line = 0;  // where the record starts
        std::vector<std::string> cells;
    };
    struct Fault {
        int line = 0;
        int column = 0;
        std::string message;
    };
    struct Result {
        std::vector<Record> records;
        std::vector<Fault> faults;  // in the order of the text
    };

    static Result Read(std::string_view text);

    // The offset of the first byte that is no part of well-formed UTF-8 (overlong forms and
    // surrogates included), or npos.
    static std::size_t FindInvalidUtf8(std::string_view text);
};

}  // namespace tx
