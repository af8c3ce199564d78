#pragma once
// The sorting layers, named once, back to front. A renderer's (or a sorting group's, or a
// sprite mask's) sorting layer is held as its value: its place in this table, so a higher
// value draws in front. Content writes the name ("sortingLayer": "Game"); the place is
// accepted as a whole number too. A name (or number) that is not in the table is a content
// problem reported with its file and place, by the content reader and the validator alike.
//
// The table is the one place the layers are listed:
//   Default  the picture and everything that names no layer
//   Game     question points and the pieces of a mini-game's stage
//   CloseUp  the close-up panel of a picture and what is drawn over it
//   GameUi   marks drawn over a game's pieces (a hiding place while a piece is dragged)
//   Mask     the tutorial's dimming and its cut-outs, over everything
// Code may still set values outside the table (they sort by value); content may not.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// A sorting layer's value in content fields (a content enumeration named "SortingLayer").
enum class SortingLayerId : std::int32_t {};

class SortingLayers {
public:
    static constexpr int kDefault = 0;

    // The names, back to front.
    static const std::vector<std::string>& Names();
    // The value of a layer name; none when the table does not have it.
    static std::optional<int> ValueOf(std::string_view name);
    // The name of a value; "" when the table has no layer there.
    static std::string NameOf(int value);

    // Registers the content enumeration "SortingLayer" (called by RegisterRenderTypes).
    static void RegisterContentNames();
};

}  // namespace tx
