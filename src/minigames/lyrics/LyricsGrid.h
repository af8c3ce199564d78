#pragma once
// The rules of a lyrics game's grid, shared by the game (which logs what is wrong and plays the
// sound lines) and the content check (which reports every fault with its place).
//
// The grid is a text read row by row, one cell per character (code point), `width` cells a row;
// "-" is an empty cell. Two cells are neighbours when they touch side by side in a row or one
// above the other; diagonals are not. A short last row (a grid whose length is not a multiple
// of the width) is a row like the others that ends early: the grid layout fills rows from the
// left, so the cells shown side by side are the neighbours and nothing is broken by it.
//
// A line is a clip of the game: the clip's file name holds the line's text as its first run of
// characters that are not digits ("床前明月光1.wav" → "床前明月光").
//
// Tracing: the lines are found in order, each through neighbouring cells not yet taken (found
// lines keep their cells). The grid is winnable when some way of tracing every line exists; it
// can also trap the player when a line can be traced through cells that a later line needs,
// with no other way left for that later line. Check() searches every way (up to a budget).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct LyricsProblem {
    std::string field;                 // "lyricsCharacters", "charactersInLine", "lyricsClips", "cellColorSprites"
    std::optional<std::size_t> index;  // the entry of a list; none for the whole field
    std::string message;
};

class LyricsGrid {
public:
    static constexpr const char* kEmptyCell = "-";
    // Paths the traceability search may try before it gives up.
    static constexpr std::size_t kSearchBudget = 200000;

    // The grid's text without white space at both ends, cut into its cells.
    static std::vector<std::string> Cells(std::string_view characters);
    // Whether `to` is a neighbour of `from` in a grid of `count` cells, `width` a row.
    static bool IsNear(std::int64_t from, std::int64_t to, std::int64_t width, std::int64_t count);
    // The line a clip stands for: the first run of non-digits of its file name (without folders
    // and extension); "" when it has none.
    static std::string LineText(std::string_view clipKey);

    // Every fault of a game's content, in field order.
    static std::vector<LyricsProblem> Check(std::string_view characters, std::int32_t width,
                                            const std::vector<std::string>& clipKeys,
                                            const std::vector<std::string>& colorSprites);

    // One way of tracing `lines` in order through the grid (each line's cells, first to last);
    // none when there is none. For tests and tools.
    static std::optional<std::vector<std::vector<std::size_t>>> Solve(const std::vector<std::string>& cells,
                                                                      std::int32_t width,
                                                                      const std::vector<std::string>& lines);
};

}  // namespace tx
