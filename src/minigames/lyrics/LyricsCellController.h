#pragma once
// One cell of a lyrics game's grid: an image (its background) with a text label below it that
// shows the cell's character. The game copies its template cell once per character of the grid
// and gives each copy its character and place; an empty cell ("-") keeps its place in the
// layout but does not show (its canvas group's alpha is 0) and cannot be selected.
//
// A selected cell shows the sprite of the line being traced (or found) instead of its own.
#include <cstddef>
#include <string>

#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace tx {

class Image;
class Text;

class LyricsCellController : public Component {
public:
    // Content field: the sprite of an unselected cell.
    std::string defaultCellSprite;

    static void Reflect(TypeInfo<LyricsCellController>& t);

    // Gives the cell its character and its place in the grid and switches it on.
    void SetCharacter(const std::string& c, std::size_t index);
    // Selects the cell, showing `sprite`: false (and nothing changes) for an empty cell or one
    // already selected.
    bool OnSelect(const std::string& sprite);
    // Unselected again, with its own sprite.
    void ResetCell();

    std::size_t Index() const { return index_; }
    const std::string& Char() const { return char_; }
    bool IsAvailable() const { return isAvailable_; }
    bool IsSelected() const { return isSelected_; }
    // The cell's image and label (null when it has none).
    Image* Img();
    Text* Label();

protected:
    void Awake() override;

private:
    Ref<Image> img_;
    Ref<Text> label_;
    std::string char_;
    std::size_t index_ = 0;
    bool isAvailable_ = false;
    bool isSelected_ = false;
};

}  // namespace tx
