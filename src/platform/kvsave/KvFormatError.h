#pragma once
// Raised when a save file's text is not in the layout the key-value save library writes.
// The message names the byte offset and what was expected there.
#include <stdexcept>
#include <string>

namespace tx {

class KvFormatError : public std::runtime_error {
public:
    explicit KvFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tx
