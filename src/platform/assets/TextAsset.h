#pragma once
// A text loaded from a .txt or .csv asset (UTF-8; a leading byte-order mark is dropped).
#include <string>

#include "platform/scene/Object.h"

namespace tx {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tx
