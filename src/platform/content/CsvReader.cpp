/*
 * Splits CSV text into records of cells and notes faults with their line and column instead of
 * stopping at the first. Read runs a Parser over the text: one pass checks the encoding, a second
 * reads the records, and the two fault lists are then merged into text order. A malformed record
 * is dropped whole and reading resumes on a later line, so a result can hold both records and
 * faults. FindInvalidUtf8 keeps no state and also serves callers outside the parser.
 */
#include "platform/content/CsvReader.h"

#include <cstdint>

namespace tx {
namespace {

// The UTF-8 byte order mark. Left in place it would become part of the first cell, and a quoted
// first cell would no longer start with its quote.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Good for one Run, which moves the result out. It holds only a view, so the text must outlive it.
// Once past the mark, line_ and lineStart_ change only in TakeLineBreak.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    CsvReader::Result Run() {
        if (text_.starts_with(kBom)) {
            pos_ = kBom.size();
            lineStart_ = pos_;
        }
        // Scans ahead with its own counters and leaves pos_ alone, so the records start from the
        // same place. The loop after it ends with the text: a final line break adds no record,
        // while an empty line gives a record with one empty cell.
        CheckEncoding();
        while (pos_ < text_.size()) ReadRecord();
        return std::move(result_);
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }

    // Characters from the start of the line up to `at`, plus one.
    int ColumnOf(std::size_t at) const {
        int column = 1;
        // UTF-8 continuation bytes (binary 10xxxxxx) do not count: in "é,x" the x is at byte 3 but
        // in column 3, as é takes two bytes.
        for (std::size_t i = lineStart_; i < at && i < text_.size(); ++i)
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
        return column;
    }

    // Consumes a line break at pos_ (LF, CRLF or CR); false when there is none.
    bool TakeLineBreak() {
        if (AtEnd()) return false;
        // CR and LF together are taken as one break, otherwise files with CRLF would count each
        // line twice.
        if (Peek() == '\r') {
            ++pos_;
            if (!AtEnd() && Peek() == '\n') ++pos_;
        } else if (Peek() == '\n') {
            ++pos_;
        } else {
            return false;
        }
        ++line_;
        lineStart_ = pos_;
        return true;
    }

    // Call it before SkipLine: the place is worked out from the current line, which SkipLine
    // leaves.
    void Fail(std::size_t at, std::string message) {
        result_.faults.push_back({line_, ColumnOf(at), std::move(message)});
    }

    // After a fault: leave the rest of the physical line.
    void SkipLine() {
        while (!AtEnd() && !TakeLineBreak()) ++pos_;
    }

    // Reads one record, which spans several lines when a quoted cell holds line breaks;
    // record.line is the line it starts on. On a fault it returns before the record is stored.
    void ReadRecord() {
        CsvReader::Record record;
        record.line = line_;
        while (true) {
            std::string cell;
            // A quote opens a quoted cell only as its very first character; after a space it is
            // reported as a stray quote.
            if (!AtEnd() && Peek() == '"') {
                if (!ReadQuoted(cell)) return;
            } else {
                while (!AtEnd() && Peek() != ',' && Peek() != '\r' && Peek() != '\n') {
                    if (Peek() == '"') {
                        Fail(
                            pos_,
                            "a quote inside a cell that does not start with one (put the whole cell in quotes and double the quote)");
                        SkipLine();
                        return;
                    }
                    cell += Peek();
                    ++pos_;
                }
            }
            record.cells.push_back(std::move(cell));
            // Both ways of reading a cell stop at the end, a line break or a comma, so past this
            // test only a comma can be left to skip. The text "a," gives two cells, the second
            // added by the test for the end below.
            if (AtEnd() || TakeLineBreak()) break;
            ++pos_;         // the comma
            if (AtEnd()) {  // a comma ends the text: one more empty cell
                record.cells.emplace_back();
                break;
            }
        }
        result_.records.push_back(std::move(record));
    }

    // A quoted cell starting at pos_; false (fault reported, line skipped) when malformed.
    bool ReadQuoted(std::string& cell) {
        // Line breaks inside the cell move line_ and lineStart_, so the place of the opening quote
        // is saved now. A cell that is never closed runs to the end of the text, and the opening
        // quote is the useful place to report.
        const int startLine = line_;
        const int startColumn = ColumnOf(pos_);
        ++pos_;
        while (true) {
            if (AtEnd()) {
                result_.faults.push_back(
                    {startLine, startColumn, "a quoted cell is never closed (a quote is missing)"});
                return false;
            }
            const char c = Peek();
            if (c == '"') {
                // A doubled quote stands for one: "a""b" in the file becomes a"b.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                if (AtEnd() || Peek() == ',' || Peek() == '\r' || Peek() == '\n') return true;
                Fail(pos_, "text after the closing quote of a cell (a quote inside a quoted cell is written twice)");
                SkipLine();
                return false;
            }
            if (c == '\r' || c == '\n') {
                // Goes through TakeLineBreak to keep the line count right; whichever break the
                // file uses, the cell receives a single LF.
                TakeLineBreak();
                cell += '\n';
                continue;
            }
            cell += c;
            ++pos_;
        }
    }

    void CheckEncoding() {
        std::size_t from = pos_;
        int line = 1;
        std::size_t lineStart = pos_;
        while (from < text_.size()) {
            const std::size_t bad = CsvReader::FindInvalidUtf8(text_.substr(from));
            if (bad == std::string_view::npos) return;
            const std::size_t at = from + bad;
            for (std::size_t i = from; i < at; ++i) {
                // A CR counts only when no LF follows; in a CRLF pair the LF does the counting.
                if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
                    ++line;
                    lineStart = i + 1;
                }
            }
            int column = 1;
            for (std::size_t i = lineStart; i < at; ++i)
                if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
            encodingFaults_.push_back({line, column, "the text is not UTF-8 here (save the sheet as UTF-8)"});
            // One report per line: go on after the next line break.
            std::size_t next = at;
            while (next < text_.size() && text_[next] != '\n' && text_[next] != '\r') ++next;
            from = next;
        }
    }

public:
    // Kept apart from result_.faults because this pass ends before the first record is read; Read
    // merges the two.
    std::vector<CsvReader::Fault> encodingFaults_;

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
    CsvReader::Result result_;
};

}  // namespace

CsvReader::Result CsvReader::Read(std::string_view text) {
    Parser parser(text);
    Result result = parser.Run();
    if (!parser.encodingFaults_.empty()) {
        // Keep the faults in the order of the text.
        std::vector<Fault> merged;
        // Both lists are already in text order, so one walk over them is enough. On the same line
        // and column the encoding fault goes first. Testing b and then a before indexing keeps an
        // exhausted list from being read.
        std::size_t a = 0, b = 0;
        auto& enc = parser.encodingFaults_;
        auto& other = result.faults;
        while (a < enc.size() || b < other.size()) {
            const bool takeEnc = b >= other.size() ||
                                 (a < enc.size() &&
                                  (enc[a].line < other[b].line ||
                                   (enc[a].line == other[b].line && enc[a].column <= other[b].column)));
            merged.push_back(takeEnc ? enc[a++] : other[b++]);
        }
        result.faults = std::move(merged);
    }
    return result;
}

// Returns the offset of the first byte of the faulty sequence, even when a later byte of it is the
// bad one, or npos when the text is valid.
std::size_t CsvReader::FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        // The smallest code point that needs this many bytes. A smaller result means an overlong
        // form: C0 80 decodes to 0, below 0x80, and is refused.
        std::uint32_t lowest = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            lowest = 0x10000;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is invalid; this also keeps the loop below
        // inside the text.
        if (i + extra >= text.size()) return i;
        // The shift leaves the payload bits of the lead byte: masks 1F, 0F and 07 for one, two and
        // three further bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        std::uint32_t code = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        // Besides overlong forms this refuses values above the Unicode range and the surrogates,
        // which UTF-8 may not encode.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

}  // namespace tx
