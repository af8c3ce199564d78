/*
 * Converts the two dictionary types to text and back. ToText chooses the form by the variant's
 * alternative and appends everything to one string, while Parse chooses it by type name and moves
 * one KvReader forward through the text. The inner dictionaries of a GroupTable use the same
 * helpers as a plain TextMap, so a change to their format affects both types.
 */
#include "platform/kvsave/KvValue.h"

#include <cstdio>

#include "platform/kvsave/KvFormatError.h"
#include "platform/kvsave/KvReader.h"

namespace tx {
namespace {

// Writes no white space and follows the map's order, so equal maps give equal text; an empty map
// gives "{}".
void AppendTextMap(std::string& out, const TextMap& map) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out.push_back(',');
        first = false;
        AppendQuoted(out, key);
        out.push_back(':');
        AppendQuoted(out, value);
    }
    out.push_back('}');
}

TextMap ReadTextMap(KvReader& reader) {
    TextMap map;
    reader.Expect('{', "'{' opening a text dictionary");
    // The loop below needs at least one member, so the empty object is settled here. This also
    // refuses a trailing comma, since a key must follow each comma.
    if (reader.TryConsume('}')) return map;
    do {
        // Taken before the key is read, so the error points to the repeated member and not past
        // its value.
        const std::size_t at = reader.Position();
        std::string key = reader.ReadString();
        reader.Expect(':', "':' after a dictionary key");
        std::string value = reader.ReadString();
        if (!map.emplace(std::move(key), std::move(value)).second) {
            throw KvFormatError("at byte " + std::to_string(at) + ": duplicate dictionary key");
        }
    } while (reader.TryConsume(','));
    reader.Expect('}', "',' or '}' in a text dictionary");
    return map;
}

GroupTable ReadGroupTable(KvReader& reader) {
    GroupTable table;
    reader.Expect('{', "'{' opening an integer-keyed dictionary");
    if (reader.TryConsume('}')) return table;
    do {
        const std::size_t at = reader.Position();
        const int key = reader.ReadIntName();
        reader.Expect(':', "':' after a dictionary key");
        TextMap value = ReadTextMap(reader);
        // Keys are compared as integers, so 1 and "1" in the same object are duplicates.
        if (!table.emplace(key, std::move(value)).second) {
            throw KvFormatError("at byte " + std::to_string(at) + ": duplicate dictionary key " + std::to_string(key));
        }
    } while (reader.TryConsume(','));
    reader.Expect('}', "',' or '}' in an integer-keyed dictionary");
    return table;
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // Where char is signed, a UTF-8 byte such as 0xC3 is -61 and would pass for a
                // control character without the cast.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

bool KvValue::IsKnownType(std::string_view typeName) { return typeName == TextMapType || typeName == GroupTableType; }

// Relies on there being two alternatives. A third type needs a branch here and in IsKnownType,
// ToText and Parse.
std::string_view KvValue::TypeName() const {
    return std::holds_alternative<TextMap>(value_) ? TextMapType : GroupTableType;
}

std::string KvValue::ToText() const {
    std::string out;
    if (const TextMap* map = std::get_if<TextMap>(&value_)) {
        AppendTextMap(out, *map);
    } else {
        const GroupTable& table = std::get<GroupTable>(value_);
        out.push_back('{');
        bool first = true;
        for (const auto& [key, group] : table) {
            if (!first) out.push_back(',');
            first = false;
            // The map orders keys by number, so keys 1 and -2 are written as {-2:{...},1:{...}}.
            out += std::to_string(key);
            out.push_back(':');
            AppendTextMap(out, group);
        }
        out.push_back('}');
    }
    return out;
}

KvValue KvValue::Parse(std::string_view typeName, std::string_view text, std::size_t baseOffset) {
    // With a `baseOffset` of 40, an error at index 3 of `text` is reported as byte 43.
    KvReader reader(text, baseOffset);
    if (typeName == TextMapType) {
        TextMap map = ReadTextMap(reader);
        // Refuses leftover text after the closing brace, such as the second object in "{}{}".
        reader.ExpectEnd();
        return KvValue(std::move(map));
    }
    if (typeName == GroupTableType) {
        GroupTable table = ReadGroupTable(reader);
        reader.ExpectEnd();
        return KvValue(std::move(table));
    }
    throw KvFormatError("unknown value type \"" + std::string(typeName) + "\"");
}

}  // namespace tx
