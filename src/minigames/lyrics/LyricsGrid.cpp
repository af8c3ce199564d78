/*
 * Cuts a character string into cells, decides which cells are neighbours, reads a line's text out
 * of a clip key and searches for ways to trace the lines. Solve and Check both hand their cells
 * and lines to Search, which places the lines in order and backtracks; Check turns the outcome
 * into problems with a field, an index and a message. The game takes its cells, line texts and
 * neighbours from the same functions, so both follow one set of rules. Search needs a width of at
 * least 1, and both callers test that first.
 */
#include "minigames/lyrics/LyricsGrid.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/text/Utf8.h"

namespace tx {
namespace {

// Takes the ASCII digits and the full-width ones (U+FF10 to U+FF19), so a number typed in either
// form is kept out of a line's text.
bool IsDigit(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'\uFF10' && c <= U'\uFF19'); }

// Knows only single-byte white space; a wider space character takes several bytes in UTF-8 and is
// not matched. The cast is needed because std::isspace is undefined for negative char values.
bool IsSpace(const std::string& cell) {
    return cell.size() == 1 && std::isspace(static_cast<unsigned char>(cell[0])) != 0;
}

// Counts from 1 for the reader: cell 7 at width 5 is row 2 column 3. The width must not be 0.
std::string Place(std::size_t cell, std::int32_t width) {
    return "row " + std::to_string(cell / static_cast<std::size_t>(width) + 1) + " column " +
           std::to_string(cell % static_cast<std::size_t>(width) + 1);
}

std::string PathText(const std::vector<std::size_t>& path, std::int32_t width) {
    std::string out;
    for (std::size_t cell : path) out += (out.empty() ? "" : ", ") + Place(cell, width);
    return out;
}

// Every way of tracing the lines in order through cells not yet taken.
class Search {
public:
    // cells and lines are kept by reference, so they must outlive the Search.
    Search(const std::vector<std::string>& cells, std::int32_t width,
           const std::vector<std::vector<std::string>>& lines)
        : cells_(cells), width_(width), lines_(lines), used_(cells.size(), false) {}

    // line is the one that had no path left; before holds one path for each earlier line, so its
    // size equals line.
    struct DeadEnd {
        std::size_t line = 0;
        std::vector<std::vector<std::size_t>> before;  // how the lines before it were traced
    };

    // Every path that spells `line` through free cells.
    std::vector<std::vector<std::size_t>> Paths(const std::vector<std::string>& line) {
        std::vector<std::vector<std::size_t>> out;
        if (line.empty()) return out;
        std::vector<std::size_t> path;
        // A depth-first walk: each call adds one cell, tries the neighbours that hold the next
        // character, and takes the cell off again. The mark in used_ keeps a path from crossing
        // itself.
        const std::function<void(std::size_t)> extend = [&](std::size_t cell) {
            if (gaveUp_) return;
            // Tested before anything is pushed or marked, so giving up leaves path and used_
            // balanced while the outer calls unwind.
            if (++steps_ > LyricsGrid::kSearchBudget) {
                gaveUp_ = true;
                return;
            }
            path.push_back(cell);
            used_[cell] = true;
            if (path.size() == line.size()) {
                out.push_back(path);
            } else {
                const std::size_t next = path.size();
                const auto n = static_cast<std::int64_t>(cells_.size());
                const auto at = static_cast<std::int64_t>(cell);
                // These four offsets alone would wrap around the row ends: at width 5, cell 4 plus
                // 1 is cell 5 in the next row. IsNear rejects that. The range test comes first
                // because Free and cells_ are indexed with the candidate.
                for (std::int64_t to : {at - width_, at - 1, at + 1, at + width_})
                    if (to >= 0 && to < n && Free(static_cast<std::size_t>(to)) &&
                        cells_[static_cast<std::size_t>(to)] == line[next] && LyricsGrid::IsNear(at, to, width_, n))
                        extend(static_cast<std::size_t>(to));
            }
            used_[cell] = false;
            path.pop_back();
        };
        for (std::size_t cell = 0; cell < cells_.size() && !gaveUp_; ++cell)
            if (Free(cell) && cells_[cell] == line[0]) extend(cell);
        return out;
    }

    // Places the lines from this one on in every possible way. It does not stop at the first
    // solution, because Check also needs to know whether some other choice leads to a dead end.
    void Explore(std::size_t line) {
        if (gaveUp_) return;
        if (line == lines_.size()) {
            if (!solution_) solution_ = chosen_;
            return;
        }
        const std::vector<std::vector<std::size_t>> paths = Paths(lines_[line]);
        if (paths.empty()) {
            // deepest_ keeps the dead end that got furthest, the first one on a tie; firstDeadEnd_
            // keeps the first one met at any depth.
            if (!deepest_ || deepest_->line < line) deepest_ = DeadEnd{line, chosen_};
            if (!firstDeadEnd_) firstDeadEnd_ = DeadEnd{line, chosen_};
            return;
        }
        for (const std::vector<std::size_t>& path : paths) {
            // The cells of the chosen path stay taken while the later lines are tried and are
            // freed before the next path, as a found line stays on the grid in play.
            for (std::size_t cell : path) used_[cell] = true;
            chosen_.push_back(path);
            Explore(line + 1);
            chosen_.pop_back();
            for (std::size_t cell : path) used_[cell] = false;
            if (gaveUp_) return;
        }
    }

    // Once this is true, lists of paths may be cut short and dead ends may be false, so it has to
    // be asked before relying on a dead end or a missing solution.
    bool GaveUp() const { return gaveUp_; }
    // Not taken and not an empty cell.
    bool Free(std::size_t cell) const { return !used_[cell] && cells_[cell] != LyricsGrid::kEmptyCell; }
    const std::optional<std::vector<std::vector<std::size_t>>>& Solution() const { return solution_; }
    const std::optional<DeadEnd>& Deepest() const { return deepest_; }
    const std::optional<DeadEnd>& FirstDeadEnd() const { return firstDeadEnd_; }

private:
    const std::vector<std::string>& cells_;
    std::int64_t width_;
    const std::vector<std::vector<std::string>>& lines_;
    // Shared by Paths, for the path being built, and Explore, for the lines already placed. Both
    // unmark on the way back, so nothing is marked once Explore(0) returns.
    std::vector<bool> used_;
    std::vector<std::vector<std::size_t>> chosen_;
    std::optional<std::vector<std::vector<std::size_t>>> solution_;
    std::optional<DeadEnd> deepest_, firstDeadEnd_;
    // Counts over the whole life of the Search, not per line, so the budget covers all lines
    // together.
    std::size_t steps_ = 0;
    bool gaveUp_ = false;
};

}  // namespace

// Only white space at the two ends is trimmed. Inside the string it stays and becomes a cell,
// since removing it would shift all later cells; Check reports it.
std::vector<std::string> LyricsGrid::Cells(std::string_view characters) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!characters.empty() && space(characters.front())) characters.remove_prefix(1);
    while (!characters.empty() && space(characters.back())) characters.remove_suffix(1);
    return Utf8::Split(characters);
}

// Indices run row by row. At width 5 and count 10, cell 4 has neighbours 3 and 9 but not 5, which
// starts the next row. In a last row that is not full, the test against count rejects the places
// that do not exist.
bool LyricsGrid::IsNear(std::int64_t from, std::int64_t to, std::int64_t width, std::int64_t count) {
    if (width < 1 || from < 0 || from >= count || to < 0 || to >= count) return false;
    const std::int64_t row = from / width, rows = count / width;
    return (from % width != 0 && to == from - 1) || (from % width != width - 1 && to == from + 1) ||
           (row > 0 && to == from - width) || (row < rows && to == from + width);
}

std::string LyricsGrid::LineText(std::string_view clipKey) {
    // The folder goes before the extension, so a dot in a folder name is not taken for the start
    // of one. A dot that opens the file name is kept.
    if (const std::size_t slash = clipKey.find_last_of('/'); slash != std::string_view::npos)
        clipKey.remove_prefix(slash + 1);
    if (const std::size_t dot = clipKey.find_last_of('.'); dot != std::string_view::npos && dot > 0)
        clipKey = clipKey.substr(0, dot);
    std::string out;
    bool started = false;
    // Skips leading digits and stops at the first digit after the text: "songs/01abc2.ogg" gives
    // "abc", and "01.ogg" gives an empty text. Anything else, such as a space after the number,
    // belongs to the line.
    for (const char32_t c : Utf8::Decode(clipKey)) {
        if (IsDigit(c)) {
            if (started) break;
            continue;
        }
        started = true;
        Utf8::Append(out, c);
    }
    return out;
}

std::optional<std::vector<std::vector<std::size_t>>> LyricsGrid::Solve(const std::vector<std::string>& cells,
                                                                       std::int32_t width,
                                                                       const std::vector<std::string>& lines) {
    // No value can mean a bad width, no way to place all lines, or a budget used up before the
    // first solution. An empty list of lines gives an empty solution instead.
    if (width < 1) return std::nullopt;
    std::vector<std::vector<std::string>> split;
    for (const std::string& line : lines) split.push_back(Utf8::Split(line));
    Search search(cells, width, split);
    search.Explore(0);
    return search.Solution();
}

std::vector<LyricsProblem> LyricsGrid::Check(std::string_view characters, std::int32_t width,
                                             const std::vector<std::string>& clipKeys,
                                             const std::vector<std::string>& colorSprites) {
    std::vector<LyricsProblem> problems;
    const std::vector<std::string> cells = Cells(characters);
    if (cells.empty()) problems.push_back({"lyricsCharacters", std::nullopt, "the grid is empty"});
    std::string spaces;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (IsSpace(cells[i])) spaces += (spaces.empty() ? "" : ", ") + std::to_string(i + 1);
    if (!spaces.empty())
        problems.push_back({"lyricsCharacters", std::nullopt,
                            "the grid has white space inside it (character " + spaces +
                                "), which shows as a blank cell; an empty cell is written " + kEmptyCell});
    if (width < 1)
        problems.push_back(
            {"charactersInLine", std::nullopt,
             "charactersInLine is " + std::to_string(width) +
                 ": a row needs at least one cell, so no cell has a neighbour and no line can be traced"});

    std::vector<std::vector<std::string>> lines;
    std::vector<std::size_t> lineClips;  // the clip of each line
    if (clipKeys.empty())
        problems.push_back(
            {"lyricsClips", std::nullopt, "there is no line to find (no clip), so the level cannot be finished"});
    for (std::size_t i = 0; i < clipKeys.size(); ++i) {
        std::string text = LineText(clipKeys[i]);
        if (text.empty()) {
            problems.push_back({"lyricsClips", i,
                                "the clip \"" + clipKeys[i] +
                                    "\" has no line in its file name (its first run of characters that are not "
                                    "digits), so the line is left out"});
            continue;
        }
        lines.push_back(Utf8::Split(text));
        lineClips.push_back(i);
    }
    if (colorSprites.empty())
        problems.push_back({"cellColorSprites", std::nullopt,
                            "there is no sprite for found lines, so a traced or found line does not show"});
    // std::all_of is true for an empty range, so an empty key is reported as blank too.
    for (std::size_t i = 0; i < colorSprites.size(); ++i)
        if (std::all_of(colorSprites[i].begin(), colorSprites[i].end(),
                        [](unsigned char c) { return std::isspace(c) != 0; }))
            problems.push_back({"cellColorSprites", i, "a blank sprite key"});

    // The searches and Place divide by the width, so the check ends here when there is nothing
    // sound to search.
    if (width < 1 || cells.empty() || lines.empty()) return problems;
    const auto text = [&](std::size_t line) {
        std::string out;
        for (const std::string& c : lines[line]) out += c;
        return "line " + std::to_string(line + 1) + " \"" + out + "\"";
    };
    // Each line on its own, in the grid with nothing taken.
    bool alone = true;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // Searching a list of one line separates lines that the grid does not contain at all from
        // lines that only lose their cells to earlier ones.
        const std::vector<std::vector<std::string>> one{lines[line]};
        Search single(cells, width, one);
        single.Explore(0);
        if (single.GaveUp()) break;
        if (!single.Solution()) {
            alone = false;
            problems.push_back({"lyricsClips", lineClips[line],
                                text(line) +
                                    " cannot be traced: no path through side-by-side or stacked cells of the grid "
                                    "spells it, so the level cannot be finished"});
        }
    }
    Search search(cells, width, lines);
    search.Explore(0);
    if (search.GaveUp()) {
        problems.push_back({"lyricsCharacters", std::nullopt,
                            "the grid has too many ways of tracing its lines to check (more than " +
                                std::to_string(kSearchBudget) + " paths tried); make the decoys less alike"});
        return problems;
    }
    // A line that fails alone fails in the joint search as well and is already reported, so the
    // joint result would add nothing.
    if (!alone) return problems;
    if (!search.Solution()) {
        // Deepest has a value here: with no solution and budget left, each branch of the search
        // ended in a dead end.
        const std::size_t line = search.Deepest()->line;
        problems.push_back({"lyricsClips", lineClips[line],
                            text(line) +
                                " cannot be traced once the lines before it are found (they take cells it needs), "
                                "so the level cannot be finished"});
    } else if (const auto& dead = search.FirstDeadEnd()) {
        // The earlier line whose way differs from the winning one is the trap.
        std::size_t trap = 0;
        // The last differing line wins. At least one must differ, because the solution's own paths
        // leave room for every later line.
        for (std::size_t j = 0; j < dead->before.size(); ++j)
            if (dead->before[j] != (*search.Solution())[j]) trap = j;
        problems.push_back({"lyricsClips", lineClips[dead->line],
                            text(dead->line) + " can be made impossible: when " + text(trap) + " is traced through " +
                                PathText(dead->before[trap], width) +
                                ", no path is left for it and a found line cannot be undone, so the player is stuck"});
    }
    return problems;
}

}  // namespace tx
