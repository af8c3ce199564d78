#pragma once
// The text of one save file: a JSON-like object whose members are the library keys, each
//   "<key>":{"__type":"<type name>","value":<value>}
// Members keep the order of the file; a new key is appended. Entries of a type this build
// does not know are kept as their exact text and written back unchanged, so nothing another
// version of the game stored is lost by a save of some other key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kvsave/KvValue.h"

namespace tx {

class KvDocument {
public:
    struct Entry {
        std::string key;
        std::string typeName;
        std::string text;              // the member's value as it stands in the file
        std::optional<KvValue> value;  // read value when the type is known
    };

    // Raises KvFormatError (with the byte offset) for text that is not in this layout, for
    // duplicate keys, and for a known type whose value has the wrong shape.
    static KvDocument Parse(std::string_view text);
    std::string ToText() const;

    const Entry* Find(std::string_view key) const;
    void Set(const std::string& key, KvValue value);
    bool Remove(std::string_view key);
    std::vector<std::string> Keys() const;
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace tx
