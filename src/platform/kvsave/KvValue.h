#pragma once
// The value types the key-value save library stores, and their text in the save file.
//
//   type       C++                                  "__type" in the file
//   TextMap    map text -> text                     "dict<string,string>"
//   GroupTable map integer -> (map text -> text)    "dict<int,dict<string,string>>"
//
// A dictionary is written as an object whose member names are its keys as their own type
// writes them: text keys quoted, integer keys as bare decimal digits, e.g.
//   {"a":"x","b":"y"}            and            {1:{"a":"x"},-2:{}}
// Keys are written in ascending order. Reading accepts any white space between tokens and
// quoted digits for an integer key; it refuses duplicate keys and values of the wrong kind.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tx {

using TextMap = std::map<std::string, std::string>;
using GroupTable = std::map<int, TextMap>;

template <class T>
concept KvStorable = std::same_as<T, TextMap> || std::same_as<T, GroupTable>;

class KvValue {
public:
    static constexpr std::string_view TextMapType = "dict<string,string>";
    static constexpr std::string_view GroupTableType = "dict<int,dict<string,string>>";

    template <KvStorable T>
    static constexpr std::string_view TypeNameOf() {
        if constexpr (std::same_as<T, TextMap>)
            return TextMapType;
        else
            return GroupTableType;
    }
    static bool IsKnownType(std::string_view typeName);

    KvValue(TextMap value) : value_(std::move(value)) {}
    KvValue(GroupTable value) : value_(std::move(value)) {}

    std::string_view TypeName() const;
    // The "value" member's text.
    std::string ToText() const;
    // Reads the "value" text of a known type; raises KvFormatError for text of another shape
    // and for an unknown type name. `baseOffset`: where `text` starts in the file (for messages).
    static KvValue Parse(std::string_view typeName, std::string_view text, std::size_t baseOffset = 0);

    template <KvStorable T>
    const T* As() const {
        return std::get_if<T>(&value_);
    }

    bool operator==(const KvValue&) const = default;

private:
    std::variant<TextMap, GroupTable> value_;
};

// Appends `text` as a quoted JSON string (quotes, backslashes and control characters escaped;
// other bytes, UTF-8 included, as they are).
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace tx
