/*
 * Reads a language sheet into checked rows and writes such a sheet as data asset JSON. Parse finds
 * the header, checks it, and then tests the rows one by one; a row is kept only if it passes each
 * test. A faulty header holds back all rows, but they are still tested, so that one run reports
 * the faults of both.
 */
#include "platform/content/SheetFile.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/CsvReader.h"

namespace tx {
namespace {

// Empty text counts as blank too.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

SheetFile::Sheet SheetFile::Parse(std::string_view text, const std::string& file,
                                  std::vector<ContentProblem>& problems) {
    // A column of 0 is passed where a fault concerns the whole row rather than one cell.
    auto problem = [&](int line, int column, std::string message) {
        problems.push_back(ContentProblem{file, "", std::move(message), line, column});
    };
    const CsvReader::Result csv = CsvReader::Read(text);
    for (const CsvReader::Fault& fault : csv.faults) problem(fault.line, fault.column, fault.message);

    Sheet sheet;
    // Blank records before the header are passed over.
    auto record = csv.records.begin();
    while (record != csv.records.end() && std::all_of(record->cells.begin(), record->cells.end(), IsBlank)) ++record;
    if (record == csv.records.end()) {
        problem(0, 0, "the sheet has no header row (\"ID\", then one column per language)");
        return sheet;
    }
    const CsvReader::Record& header = *record++;
    sheet.headerLine = header.line;
    bool headerSound = true;
    // The first cell is sure to exist: a record without cells would have counted as blank above.
    if (header.cells[0] != kIdHeader) {
        problem(header.line, 1, "the first header cell must be \"ID\", not " + Quoted(header.cells[0]));
        headerSound = false;
    }
    if (header.cells.size() < 2) {
        problem(header.line, 0, "the header names no language column (\"ID\", then one column per language)");
        headerSound = false;
    }
    for (std::size_t i = 1; i < header.cells.size(); ++i) {
        const std::string& name = header.cells[i];
        if (IsBlank(name)) {
            problem(header.line, 0, "header column " + std::to_string(i + 1) + " has no language name");
            // Searches only the columns before this one, so the repeat is reported, not the first
            // use. For ID,A,B,A the fault is found at i = 3.
            headerSound = false;
        } else if (std::find(header.cells.begin() + 1, header.cells.begin() + static_cast<std::ptrdiff_t>(i), name) !=
                   header.cells.begin() + static_cast<std::ptrdiff_t>(i)) {
            problem(header.line, 0, "language " + Quoted(name) + " is a column of the header twice");
            headerSound = false;
        }
        sheet.languages.push_back(name);
    }
    const std::size_t width = header.cells.size();

    std::map<std::string, int, std::less<>> firstLine;
    for (; record != csv.records.end(); ++record) {
        const std::vector<std::string>& cells = record->cells;
        // Only cells that are quite empty make a row skippable. A row of the right width holding
        // just spaces goes on and is reported as having no identifier.
        if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); })) continue;
        if (cells.size() != width) {
            problem(record->line, 0,
                    "the row has " + std::to_string(cells.size()) + (cells.size() == 1 ? " cell" : " cells") +
                        "; the header has " + std::to_string(width) + " (\"ID\" and " + std::to_string(width - 1) +
                        " language" + (width == 2 ? "" : "s") + ")");
            continue;
        }
        const std::string& id = cells[0];
        if (IsBlank(id)) {
            problem(record->line, 1, "the row has no identifier");
            continue;
        }
        // The identifier is not empty here, so size() - 1 cannot wrap around.
        if (IsBlank(id.substr(0, 1)) || IsBlank(id.substr(id.size() - 1))) {
            problem(record->line, 1, "identifier " + Quoted(id) + " has blanks at its start or end");
            continue;
        }
        // A failed emplace leaves the first entry as it was, so a third use of an identifier also
        // names the line of the first.
        if (auto [it, added] = firstLine.emplace(id, record->line); !added) {
            problem(record->line, 1,
                    "identifier " + Quoted(id) + " is already a row of this sheet (line " + std::to_string(it->second) +
                        ")");
            continue;
        }
        // Stands after the tests so that rows below a faulty header still have their own faults
        // reported.
        if (!headerSound) continue;
        sheet.rows.push_back(Row{record->line, id, std::vector<std::string>(cells.begin() + 1, cells.end())});
    }
    return sheet;
}

std::string SheetFile::ToDataAssetJson(const Sheet& sheet) {
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& row : sheet.rows) rows.push_back({{"id", row.id}, {"data", row.cells}});
    // The explicit array keeps "sheets" a list although it holds a single sheet.
    nlohmann::json asset = {
        {"$type", kDataAssetType},
        {"sheets", nlohmann::json::array({{{"dataColNumber", sheet.languages.size()},
                                           {"languages", sheet.languages},
                                           {"sheetData", std::move(rows)}}})},
    };
    return asset.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tx
