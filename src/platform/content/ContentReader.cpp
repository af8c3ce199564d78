/*
 * Reads JSON into registered C++ types and checks it on the way; with a null destination the same
 * code checks without writing a field. ParseJson makes the JSON tree, ReadFields matches an
 * object's keys to the fields of its type, and ReadValue reads each value by its kind, coming back
 * to ReadFields for records and owned objects. Problems collect in the shared ReadContext and
 * reading mostly goes on, so one pass can report many. References are only queued there while
 * reading; ResolveDataRefs must run after the whole file is read, while the queued field addresses
 * still hold.
 */
#include "platform/content/ContentReader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/content/ContentLayout.h"
#include "platform/content/ContentTypes.h"
#include "platform/scene/DataAsset.h"

namespace tx::content_detail {

void ReadContext::Problem(std::string path, std::string message, int line, int column) {
    problems_.push_back(ContentProblem{file_, std::move(path), std::move(message), line, column});
}

// Joins a key to the path of its object: "a[1]" and "b" give "a[1].b", while the root's empty path
// adds no leading dot.
std::string Member(const std::string& path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return path + "." + std::string(key);
}

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Words for a found value, made to follow "found " in a message. Lists and objects are only named,
// so that a large one does not flood the text.
std::string Describe(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return json.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "the number " + json.dump();
        case Json::value_t::string: {
            std::string text = json.get<std::string>();
            // 37 characters and three dots make 40, so a shortened text is no longer than the
            // longest one shown in full.
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return "the text \"" + text + "\"";
        }
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

namespace {

// Edits (insert, delete, change, swap of neighbours) from a to b, ignoring case.
std::size_t Distance(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char outside
    // ASCII can have.
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the cost of turning the first i characters of a into the first j of b. Each cell
    // needs only cells above it or to its left, so filling row by row is enough.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    // Against an empty text the cost is the length: delete all of a, or insert all of b.
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // A swap of neighbours costs one edit instead of two changes: "Widht" to "Width" is 1,
            // not 2.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

// Gives a hint to append to a message, with its own leading space, or an empty text when no
// candidate is close. On a tie the earlier candidate wins, since only a smaller distance replaces
// it.
std::string Suggest(std::string_view wrong, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& c : candidates) {
        const std::size_t d = Distance(wrong, c);
        if (!best || d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    // Near enough to be a slip of the keyboard, not just another name.
    const std::size_t allowed = std::clamp<std::size_t>(std::min(wrong.size(), best ? best->size() : 0) / 3, 1, 3);
    if (!best || bestDistance > allowed) return {};
    return " (did you mean \"" + *best + "\"?)";
}

// Joins at most `most` names and marks the rest with dots: a, b and c with `most` 2 give "a, b,
// ...". No names at all give "none", so the sentence around it still reads.
std::string ListNames(const std::vector<std::string>& names, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > most) out += ", ...";
    return out.empty() ? "none" : out;
}

// ---------------------------------------------------------------- parsing

namespace {

// One object or list that the parser is still inside. ParseJson keeps these on a stack to know the
// JSON path at each event, which the parser does not hand over itself.
struct ParseFrame {
    bool array = false;
    // The element being read now, when this is a list.
    std::size_t index = 0;
    // The key read last, when this is an object; the value that follows belongs to it.
    std::string key;
    // The keys met so far in this object, to notice a second use of one.
    std::set<std::string> keys;
    // The path of the object or list itself, not of the entry being read in it.
    std::string path;
};

// Line and column (1-based) of a byte position.
std::pair<int, int> LineColumn(std::string_view text, std::size_t byte) {
    int line = 1;
    std::size_t lineStart = 0;
    // A position behind the end is taken as the end, as when the text stops too early.
    const std::size_t end = std::min(byte, text.size());
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(end - lineStart) + 1};
}

}  // namespace

// The callback follows the parser only to report repeated keys with their path, because the
// finished tree keeps just one value per key. In {"a": [1, {"b": 2, "b": 3}]} the list gets the
// path "a", the 1 moves its index to 1, the inner object gets "a[1]", and the second "b" is
// reported at "a[1].b". A repeated key is a problem but does not stop the parse; a parse error
// gives none.
std::optional<Json> ParseJson(std::string_view text, ReadContext& context) {
    std::vector<ParseFrame> stack;
    // The path of the value about to be read, from the innermost open object or list; empty for
    // the root.
    auto here = [&stack]() -> std::string {
        if (stack.empty()) return {};
        const ParseFrame& top = stack.back();
        return top.array ? Index(top.path, top.index) : Member(top.path, top.key);
    };
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start: {
                ParseFrame frame;
                frame.array = event == Json::parse_event_t::array_start;
                // Asked before the push, while the parent is still on top; after it the frame
                // would be asked for its own path.
                frame.path = here();
                stack.push_back(std::move(frame));
                break;
            }
            case Json::parse_event_t::key: {
                ParseFrame& top = stack.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second)
                    context.Problem(Member(top.path, top.key),
                                    "the key \"" + top.key +
                                        "\" appears twice in this object (only the last one counts)");
                break;
            }
            case Json::parse_event_t::value:
                // The index moves on only after an element is complete, so it names the right one
                // while that is being read. Elements that are objects or lists count at their end
                // event below, once their own frame is gone.
                if (!stack.empty() && stack.back().array) ++stack.back().index;
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!stack.empty()) stack.pop_back();
                if (!stack.empty() && stack.back().array) ++stack.back().index;
                break;
        }
        // True keeps the value; false would make the parser drop it from the tree.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1 and LineColumn from 0. The test for 0 keeps the
        // subtraction from wrapping around.
        auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        // The library's text starts with its own error number and position. The position is
        // already given by line and column, so only the part after it is kept; a text of another
        // shape stays whole.
        std::string message = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." → "syntax error ..."
        if (auto at = message.find("column "); at != std::string::npos)
            if (auto colon = message.find(": ", at); colon != std::string::npos) message = message.substr(colon + 2);
        context.Problem("", "bad JSON: " + message, line, column);
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- keys

void CheckKey(const std::string& key, AssetKind kind, const std::string& path, ReadContext& context) {
    if (key.empty()) return;  // no asset
    if (!key.starts_with(ContentLayout::KeyPrefix)) {
        context.Problem(path, "the asset key \"" + key + "\" does not start with \"Assets/\"");
        return;
    }
    // Without a list of known keys neither existence nor kind can be checked, so only the prefix
    // counts.
    const auto* keys = context.KnownKeys();
    if (!keys) return;
    auto found = keys->find(key);
    if (found == keys->end()) {
        std::string hint;
        // Writing the file name instead of the key is told apart from a misspelling: when the key
        // without its last five characters exists, that is the answer and no similar names are
        // looked for.
        if (key.ends_with(".json") && keys->count(key.substr(0, key.size() - 5)))
            hint = " (keys leave out \".json\": \"" + key.substr(0, key.size() - 5) + "\")";
        if (hint.empty()) {
            std::vector<std::string> candidates;
            // Only keys of the kind the field takes are offered, so following the hint does not
            // lead to a wrong kind next.
            for (const auto& [k, kindOfKey] : *keys)
                if (kind == AssetKind::Any || kindOfKey == kind) candidates.push_back(k);
            hint = Suggest(key, candidates);
        }
        context.Problem(path, "no asset \"" + key + "\" in the content folder" + hint);
        return;
    }
    if (kind != AssetKind::Any && found->second != kind)
        context.Problem(path, "\"" + key + "\" is " + std::string(AssetKindName(found->second)) +
                                  ", but this field takes " + std::string(AssetKindName(kind)));
}

// ---------------------------------------------------------------- values

namespace {

// Takes whole and fractional numbers alike. On failure `out` is untouched and nothing is reported,
// so the caller words the problem.
bool ReadNumber(const Json& json, double& out) {
    if (!json.is_number()) return false;
    out = json.get<double>();
    return true;
}

// Reads [x, y(, z)] or {"x":…, "y":…(, "z":…)} into `out` (`count` is 2 or 3); what is not
// given keeps its value. Nothing is changed when there is a problem.
bool ReadVector(const Json& json, int count, float result[3], const std::string& path, ReadContext& context) {
    const char* names = "xyz";
    // Work goes on in a copy, which is what keeps `result` whole when a later element turns out
    // wrong.
    float out[3] = {result[0], result[1], result[2]};
    const std::string expected = count == 2 ? "two numbers [x, y]" : "two or three numbers [x, y, z]";
    if (json.is_array()) {
        // With `count` 3 a list of two is fine and leaves z as it was; with `count` 2 only exactly
        // two will do.
        if (json.size() < 2 || json.size() > static_cast<std::size_t>(count)) {
            context.Problem(path, "expected " + expected + ", found a list of " + std::to_string(json.size()));
            return false;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            double v = 0;
            if (!ReadNumber(json[i], v)) {
                context.Problem(Index(path, i), "expected a number, found " + Describe(json[i]));
                return false;
            }
            out[i] = static_cast<float>(v);
        }
        std::copy(out, out + 3, result);
        return true;
    }
    if (json.is_object()) {
        bool ok = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& k = it.key();
            // The position in "xyz" is also the index into `out`: "y" gives 1. For two axes only
            // "xy" is searched, so "z" is an unknown key there. The length test is needed because
            // find also matches "xy" or an empty key.
            const auto axis = std::string_view(names, static_cast<std::size_t>(count)).find(k);
            if (k.size() != 1 || axis == std::string_view::npos) {
                if (k != "$comment") {
                    context.Problem(Member(path, k), "unknown key \"" + k + "\" (a vector has " +
                                                         (count == 2 ? "x, y" : "x, y, z") + ")");
                    ok = false;
                }
                // The loop goes on after a bad key, so all the bad keys of one vector are reported
                // together.
                continue;
            }
            double v = 0;
            if (!ReadNumber(it.value(), v)) {
                context.Problem(Member(path, k), "expected a number, found " + Describe(it.value()));
                ok = false;
                continue;
            }
            out[axis] = static_cast<float>(v);
        }
        if (ok) std::copy(out, out + 3, result);
        return ok;
    }
    context.Problem(path, "expected " + expected + ", found " + Describe(json));
    return false;
}

// The value of one hexadecimal digit in either case, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the three written forms of a colour. Each fills local channels that start at 1, so a
// missing alpha is opaque and, in the object form, {"r": 0} gives (0, 1, 1, 1). `out` is set only
// when the whole value is good.
bool ReadColor(const Json& json, Color& out, const std::string& path, ReadContext& context) {
    const std::string expected = "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with channels 0 to 1";
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            float channels[4] = {1, 1, 1, 1};
            bool ok = true;
            // Takes two digits per channel: "#FF8000" gives FF = 255 / 255 = 1, 80 = 128 / 255 =
            // about 0.5 and 00 = 0, and alpha keeps its 1. Lengths 7 and 9 leave an even number of
            // digits, so i + 1 stays inside the text.
            for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
                const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
                if (hi < 0 || lo < 0) ok = false;
                channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(channels[0], channels[1], channels[2], channels[3]);
                return true;
            }
        }
        // Reached for a wrong length, a missing "#" and a bad digit alike.
        context.Problem(path, "expected " + expected + ", found " + Describe(json));
        return false;
    }
    if (json.is_array()) {
        if (json.size() != 3 && json.size() != 4) {
            context.Problem(path, "expected " + expected + ", found a list of " + std::to_string(json.size()));
            return false;
        }
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < json.size(); ++i) {
            double v = 0;
            if (!ReadNumber(json[i], v)) {
                context.Problem(Index(path, i), "expected a number, found " + Describe(json[i]));
                return false;
            }
            channels[i] = static_cast<float>(v);
        }
        out = Color(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    if (json.is_object()) {
        float channels[4] = {1, 1, 1, 1};
        bool ok = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            // As in ReadVector, the position found is the channel's index, and the length test
            // shuts out keys such as "rg".
            const auto channel = std::string_view("rgba").find(it.key());
            if (it.key().size() != 1 || channel == std::string_view::npos) {
                if (it.key() != "$comment") {
                    context.Problem(Member(path, it.key()),
                                    "unknown key \"" + it.key() + "\" (a colour has r, g, b, a)");
                    ok = false;
                }
                continue;
            }
            double v = 0;
            if (!ReadNumber(it.value(), v)) {
                context.Problem(Member(path, it.key()), "expected a number, found " + Describe(it.value()));
                ok = false;
                continue;
            }
            channels[channel] = static_cast<float>(v);
        }
        if (ok) out = Color(channels[0], channels[1], channels[2], channels[3]);
        return ok;
    }
    context.Problem(path, "expected " + expected + ", found " + Describe(json));
    return false;
}

// Brings the number into one of two holders, signed when negative and unsigned otherwise, so the
// whole 64-bit range of both sorts can be compared without wrapping. All checks come before the
// test for a destination, so a check without building finds the same problems.
void ReadInteger(const Json& json, const ValueType& type, void* destination, const std::string& path,
                 ReadContext& context) {
    const std::string range = std::to_string(type.minimum) + " to " + std::to_string(type.maximum);
    bool negative = false;
    std::int64_t signedValue = 0;     // when negative
    std::uint64_t unsignedValue = 0;  // otherwise
    // Must be asked first: is_number_integer is true for unsigned numbers as well, and reading a
    // large one as signed would turn it negative.
    if (json.is_number_unsigned()) {
        unsignedValue = json.get<std::uint64_t>();
    } else if (json.is_number_integer()) {
        signedValue = json.get<std::int64_t>();
        negative = signedValue < 0;
        if (!negative) unsignedValue = static_cast<std::uint64_t>(signedValue);
    } else if (json.is_number_float()) {
        const double v = json.get<double>();
        // Whole numbers written as 3.0 or 1e3 are accepted, 2.5 is not. The two limits lie just
        // inside the 64-bit ranges (about -9.22e18 and 1.84e19), because converting a double
        // outside them to an integer is undefined.
        if (!std::isfinite(v) || std::floor(v) != v || v < -9.2e18 || v > 1.8e19) {
            context.Problem(path, "expected a whole number (" + range + "), found " + Describe(json));
            return;
        }
        negative = v < 0;
        if (negative)
            signedValue = static_cast<std::int64_t>(v);
        else
            unsignedValue = static_cast<std::uint64_t>(v);
    } else {
        context.Problem(path, "expected a whole number (" + range + "), found " + Describe(json));
        return;
    }
    // An unsigned field refuses any negative number before the limits are compared. With a range
    // of 0 to 255, -1 fails on the sign and 300 on the maximum.
    if (negative ? (!type.isSigned || signedValue < type.minimum) : unsignedValue > type.maximum) {
        context.Problem(path, json.dump() + " is out of range for this field (" + range + ")");
        return;
    }
    if (!destination) return;
    if (negative)
        type.setSigned(destination, signedValue);
    else if (type.isSigned)
        type.setSigned(destination, static_cast<std::int64_t>(unsignedValue));
    else
        type.setUnsigned(destination, unsignedValue);
}

// Takes a registered name or the number behind one. Names must match exactly, but Suggest ignores
// case, so "red" is refused with the hint "Red" where that is the name.
void ReadEnum(const Json& json, const ValueType& type, void* destination, const std::string& path,
              ReadContext& context) {
    const EnumDescriptor* e = ContentTypes::FindEnum(type.type);
    if (!e) {
        context.Problem(path,
                        "enumeration " + ContentTypes::NameOf(type.type) + " is not registered (a program fault)");
        return;
    }
    std::vector<std::string> names;
    for (const auto& [n, v] : e->values) names.push_back(n);
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        for (const auto& [n, v] : e->values)
            if (n == name) {
                if (destination) type.setEnum(destination, v);
                return;
            }
        context.Problem(path, "\"" + name + "\" is not a " + e->name + Suggest(name, names) +
                                  "; the names are: " + ListNames(names));
        return;
    }
    if (json.is_number_integer() || json.is_number_unsigned()) {
        // Values are held as std::int64_t, so a larger unsigned number cannot be one of them; it
        // is caught before the conversion could wrap it onto a valid value.
        const bool tooLarge = json.is_number_unsigned() &&
                              json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
        const std::int64_t v = tooLarge ? 0 : json.get<std::int64_t>();
        if (!tooLarge && e->NameOf(v)) {
            if (destination) type.setEnum(destination, v);
            return;
        }
        std::vector<std::string> pairs;
        for (const auto& [n, value] : e->values) pairs.push_back(n + " = " + std::to_string(value));
        context.Problem(path, json.dump() + " is not a value of " + e->name + " (" + ListNames(pairs) + ")");
        return;
    }
    context.Problem(path, "expected a " + e->name + " name (" + ListNames(names) + "), found " + Describe(json));
}

// Reads an object that the field owns by pointer, so its real type may derive from the field's
// type. The steps are: settle the type from "$type" or the field, make the object when building,
// list it if it is a data asset, read its fields, then hand it to the field. Null empties the
// field.
void ReadOwned(const Json& json, const ValueType& type, void* destination, const std::string& path,
               ReadContext& context) {
    if (json.is_null()) {
        if (destination) type.ownedReset(destination, nullptr);
        return;
    }
    const std::string baseName = ContentTypes::NameOf(type.type);
    if (!json.is_object()) {
        context.Problem(path, "expected a " + baseName + " (an object) or null, found " + Describe(json));
        return;
    }
    // The field's own type is the default when "$type" is absent. It may be unregistered, in which
    // case d is null and "$type" becomes necessary.
    const TypeDescriptor* d = ContentTypes::Find(type.type);
    auto typeField = json.find("$type");
    if (typeField != json.end()) {
        if (!typeField->is_string()) {
            context.Problem(Member(path, "$type"), "expected a type name, found " + Describe(*typeField));
            return;
        }
        const std::string name = typeField->get<std::string>();
        const TypeDescriptor* named = ContentTypes::Find(name);
        if (!named || !ContentTypes::IsA(*named, type.type)) {
            std::vector<std::string> fitting;
            // Gathers what could be written here instead: registered records and data assets that
            // derive from the field's type and can be made.
            for (ContentTypeKind kind : {ContentTypeKind::Record, ContentTypeKind::DataAsset})
                for (const std::string& n : ContentTypes::Names(kind))
                    if (const TypeDescriptor* t = ContentTypes::Find(n);
                        t && !t->abstract && ContentTypes::IsA(*t, type.type))
                        fitting.push_back(n);
            if (!named)
                context.Problem(Member(path, "$type"), "unknown type \"" + name + "\"" + Suggest(name, fitting) +
                                                           "; this field takes: " + ListNames(fitting));
            else
                context.Problem(Member(path, "$type"),
                                "a " + name + " is not a " + baseName + "; this field takes: " + ListNames(fitting));
            return;
        }
        d = named;
    } else if (!d) {
        context.Problem(path, "\"$type\" is needed: name the kind of " + baseName + " this is");
        return;
    }
    // Holds both for a base named by "$type" and for a field whose own type is a base and which
    // names none. The path points at "$type" only when there is one.
    if (d->abstract) {
        std::vector<std::string> fitting;
        for (ContentTypeKind kind : {ContentTypeKind::Record, ContentTypeKind::DataAsset})
            for (const std::string& n : ContentTypes::Names(kind))
                if (const TypeDescriptor* t = ContentTypes::Find(n);
                    t && !t->abstract && ContentTypes::IsA(*t, d->type))
                    fitting.push_back(n);
        context.Problem(typeField != json.end() ? Member(path, "$type") : path,
                        d->name + " is only a base: \"$type\" names the kind to make (" + ListNames(fitting) + ")");
        return;
    }
    if (d->kind == ContentTypeKind::Component) {
        context.Problem(path, d->name + " is a component; components belong on template objects");
        return;
    }
    const bool asset = d->kind == ContentTypeKind::DataAsset;
    std::string name;
    if (auto n = json.find("$name"); n != json.end()) {
        // A wrong "$name" is reported but does not stop the reading; the name just stays empty.
        if (!asset)
            context.Problem(Member(path, "$name"), "only data assets have a \"$name\"; a " + d->name + " is a record");
        else if (!n->is_string())
            context.Problem(Member(path, "$name"), "expected a name (text), found " + Describe(*n));
        else
            name = n->get<std::string>();
    }
    void* object = nullptr;
    // When only checking, the object stays null, and ReadFields then runs with no destination.
    if (context.Build()) {
        try {
            object = d->create();
        } catch (const std::exception& e) {
            context.Problem(path, "making a " + d->name + " failed: " + e.what());
            return;
        }
    }
    // Listed before its fields are read, so an outer asset comes ahead of those it owns. It is
    // also listed when nothing is built, with a null object, so that ResolveDataRefs can still
    // check names and references.
    if (asset) {
        DataAsset* engineObject = object ? d->toDataAsset(object) : nullptr;
        if (engineObject) engineObject->SetName(name);
        context.dataAssets.push_back(NamedAsset{name, d, engineObject, path});
    }
    // "$type" and "$name" are dealt with above and are passed as reserved so that they do not
    // count as unknown keys.
    ReadFields(json, *d, object, path, context, {"$type", "$name"});
    if (object) {
        // The pointer is to the type that was made, and a base may lie at another address inside
        // it, so it is converted to the field's type before being stored.
        void* asField = ContentTypes::Upcast(*d, object, type.type);
        if (!asField) {
            context.Problem(path, "cannot store a " + d->name + " as a " + baseName + " (a program fault)");
            d->destroy(object);
            return;
        }
        type.ownedReset(destination, asField);
    }
}

// Checks the form of a reference and queues it; the field is not set here except for null. Object
// references belong to templates and data references to data asset files, and the wrong place is
// refused before the value is looked at, so even null is reported there.
void ReadRef(const Json& json, const ValueType& type, void* destination, const std::string& path,
             ReadContext& context) {
    const bool objectRef = type.kind == ValueKind::ObjectRef;
    const std::string targetName = ContentTypes::NameOf(type.type);
    if (objectRef != context.InTemplate()) {
        context.Problem(
            path, objectRef ? "references to objects work only inside templates"
                            : "references to data assets by name work only inside data asset files; use an asset key");
        return;
    }
    if (json.is_null()) {
        if (destination) type.setRef(destination, nullptr);
        return;
    }
    // The target may stand further down in the file, so it cannot be looked up yet. The entry
    // keeps the address of the field, which therefore must not move until the reference is
    // resolved.
    PendingRef ref;
    ref.jsonPath = path;
    ref.type = &type;
    ref.field = destination;
    // A plain text is the whole target: an object path in a template, an asset's name in a data
    // asset file. Only object references also have the longer form that can name a component.
    if (json.is_string()) {
        ref.target = json.get<std::string>();
    } else if (objectRef && json.is_object()) {
        bool ok = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "path" || it.key() == "component") {
                if (!it.value().is_string()) {
                    context.Problem(Member(path, it.key()), "expected text, found " + Describe(it.value()));
                    ok = false;
                } else if (it.key() == "path") {
                    ref.target = it.value().get<std::string>();
                } else {
                    ref.component = it.value().get<std::string>();
                }
            } else if (it.key() != "$comment") {
                context.Problem(Member(path, it.key()),
                                "unknown key \"" + it.key() + "\" in a reference (it has \"path\" and \"component\")");
                ok = false;
            }
        }
        // The path must be written out even for the root, so a forgotten path is not taken for the
        // root.
        if (!json.contains("path")) {
            context.Problem(path, "a reference needs a \"path\" (\"\" is the template root)");
            ok = false;
        }
        if (!ok) return;
    } else {
        context.Problem(path, objectRef
                                  ? "expected a reference to a " + targetName +
                                        ": an object path (text), {\"path\": ..., \"component\": ...} or null; found " +
                                        Describe(json)
                                  : "expected the name of a " + targetName + " in this file, or null; found " +
                                        Describe(json));
        return;
    }
    (objectRef ? context.objectRefs : context.dataRefs).push_back(std::move(ref));
}

}  // namespace

// Starts from the present value, so axes that are not given keep it: [1, 2] on (0, 0, 5) gives (1,
// 2, 5). On a problem `value` is unchanged.
bool ReadVector3(const Json& json, Vector3& value, const std::string& path, ReadContext& context) {
    float v[3] = {value.x, value.y, value.z};
    if (!ReadVector(json, 3, v, path, context)) return false;
    value = Vector3(v[0], v[1], v[2]);
    return true;
}

namespace {
void ReadValueIn(const Json& json, const ValueType& type, void* destination, std::optional<AssetKind> keyKind,
                 const std::string& path, ReadContext& context);
}  // namespace

void ReadValue(const Json& json, const ValueType& type, void* destination, std::optional<AssetKind> keyKind,
               const std::string& path, ReadContext& context) {
    // Every nested value passes through here, so Enter and Leave bracket each level. A refused
    // Enter reads nothing and needs no Leave. ReadValueIn returns from many places, which is why
    // the pair stands around it and not inside.
    if (!context.Enter(path)) return;
    ReadValueIn(json, type, destination, keyKind, path, context);
    context.Leave();
}

namespace {
void ReadValueIn(const Json& json, const ValueType& type, void* destination, std::optional<AssetKind> keyKind,
                 const std::string& path, ReadContext& context) {
    // Chooses by the kind of the field, not by the form of the JSON. Each branch checks first and
    // looks at `destination` last; the casts rely on the caller passing the address of a value of
    // exactly this kind.
    switch (type.kind) {
        case ValueKind::Bool:
            if (!json.is_boolean()) {
                context.Problem(path, "expected true or false, found " + Describe(json));
                return;
            }
            if (destination) *static_cast<bool*>(destination) = json.get<bool>();
            return;
        case ValueKind::Integer: ReadInteger(json, type, destination, path, context); return;
        case ValueKind::Float:
        case ValueKind::Double: {
            double v = 0;
            if (!ReadNumber(json, v)) {
                context.Problem(path, "expected a number, found " + Describe(json));
                return;
            }
            if (type.kind == ValueKind::Float) {
                // Compared as a double, before narrowing: 1e39 is a fine double but beyond a
                // float's roughly 3.4e38.
                if (std::fabs(v) > FLT_MAX) {
                    context.Problem(path, json.dump() + " is too large for this field");
                    return;
                }
                if (destination) *static_cast<float*>(destination) = static_cast<float>(v);
            } else if (destination) {
                *static_cast<double*>(destination) = v;
            }
            return;
        }
        case ValueKind::String:
        case ValueKind::AssetKey: {
            // Keys come in two sorts of field: AssetKey, which also takes null for no asset, and a
            // plain string that is marked with a key kind. Both go through CheckKey, and a key it
            // complains about is still stored.
            const bool assetKey = type.kind == ValueKind::AssetKey;
            if (!(json.is_string() || (assetKey && json.is_null()))) {
                context.Problem(path,
                                std::string(assetKey || keyKind ? "expected an asset key (text)" : "expected text") +
                                    ", found " + Describe(json));
                return;
            }
            const std::string text = json.is_null() ? std::string() : json.get<std::string>();
            if (assetKey || keyKind) CheckKey(text, keyKind.value_or(AssetKind::Any), path, context);
            if (!destination) return;
            if (assetKey)
                static_cast<AssetKey*>(destination)->key = text;
            else
                *static_cast<std::string*>(destination) = text;
            return;
        }
        case ValueKind::Enum: ReadEnum(json, type, destination, path, context); return;
        case ValueKind::Vector2:
        case ValueKind::Vector3: {
            // Starts at zero and not at the field's present value, so {"y": 5} gives (0, 5) here,
            // unlike in ReadVector3.
            float v[3] = {0, 0, 0};
            if (!ReadVector(json, type.kind == ValueKind::Vector2 ? 2 : 3, v, path, context) || !destination) return;
            if (type.kind == ValueKind::Vector2)
                *static_cast<Vector2*>(destination) = Vector2(v[0], v[1]);
            else
                *static_cast<Vector3*>(destination) = Vector3(v[0], v[1], v[2]);
            return;
        }
        case ValueKind::Color: {
            Color c;
            if (ReadColor(json, c, path, context) && destination) *static_cast<Color*>(destination) = c;
            return;
        }
        case ValueKind::DateTime: {
            std::optional<DateTime> parsed;
            // Anything but text leaves `parsed` empty, so a wrong type and a wrong format share
            // one message.
            if (json.is_string()) parsed = DateTime::ParseIso8601(json.get<std::string>());
            if (!parsed) {
                context.Problem(path, "expected a date and time like \"2026-01-31T08:00:00Z\" (ISO 8601), found " +
                                          Describe(json));
                return;
            }
            if (destination) *static_cast<DateTime*>(destination) = *parsed;
            return;
        }
        case ValueKind::List: {
            if (!json.is_array()) {
                context.Problem(path, "expected a list, found " + Describe(json));
                return;
            }
            // Sized once, before the first element is read: references queued from inside elements
            // keep their addresses, and growing the list later would move them.
            if (destination) type.resize(destination, json.size());
            for (std::size_t i = 0; i < json.size(); ++i) {
                // The key kind of the list goes on to each element, so a list of keys is checked
                // key by key.
                if (type.at) {
                    ReadValue(json[i], *type.element, destination ? type.at(destination, i) : nullptr, keyKind,
                              Index(path, i), context);
                } else {  // std::vector<bool>
                    // The bits of std::vector<bool> have no address of their own, so the value is
                    // read into a local first. An element with a problem becomes false.
                    bool b = false;
                    ReadValue(json[i], *type.element, destination ? &b : nullptr, keyKind, Index(path, i), context);
                    if (destination) type.setBoolAt(destination, i, b);
                }
            }
            return;
        }
        case ValueKind::Record: {
            // A record lies inside its owner by value, so its type is fixed by the field and must
            // be registered as a record.
            const TypeDescriptor* d = ContentTypes::Find(type.type);
            if (!d || d->kind != ContentTypeKind::Record) {
                context.Problem(path, "record type " + ContentTypes::NameOf(type.type) +
                                          " is not registered (a program fault)");
                return;
            }
            if (!json.is_object()) {
                context.Problem(path, "expected a " + d->name + " (an object), found " + Describe(json));
                return;
            }
            // "$type" is optional here and can only repeat the fixed type. Another one is
            // reported, and the fields are read all the same to find their problems too.
            if (auto t = json.find("$type"); t != json.end() && !(t->is_string() && t->get<std::string>() == d->name)) {
                context.Problem(Member(path, "$type"),
                                "this field holds a " + d->name + " and nothing else; found " + Describe(*t));
            }
            ReadFields(json, *d, destination, path, context, {"$type"});
            return;
        }
        case ValueKind::Owned: ReadOwned(json, type, destination, path, context); return;
        case ValueKind::ObjectRef:
        case ValueKind::DataRef: ReadRef(json, type, destination, path, context); return;
    }
}
}  // namespace

// Goes through the keys of the JSON, not the fields of the type, so a field that is not written
// keeps the value it has. An unknown key is reported and skipped, and the others are still read.
void ReadFields(const Json& json, const TypeDescriptor& type, void* destination, const std::string& path,
                ReadContext& context, std::initializer_list<std::string_view> reserved) {
    if (!json.is_object()) {
        context.Problem(path, "expected a " + type.name + " (an object), found " + Describe(json));
        return;
    }
    const auto fields = ContentTypes::AllFields(type);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        // Keys with "$" are never fields. "$comment" is allowed everywhere; others only if the
        // caller names them in `reserved`, having dealt with them itself.
        if (key.starts_with('$')) {
            if (key != "$comment" && std::find(reserved.begin(), reserved.end(), key) == reserved.end()) {
                std::vector<std::string> allowed(reserved.begin(), reserved.end());
                allowed.push_back("$comment");
                context.Problem(Member(path, key), "unknown key \"" + key + "\"" + Suggest(key, allowed) +
                                                       " (here: " + ListNames(allowed) + ")");
            }
            continue;
        }
        const ContentTypes::FieldPath* match = nullptr;
        for (const auto& f : fields)
            if (f.field->name == key) match = &f;
        if (!match) {
            std::vector<std::string> names;
            for (const auto& f : fields) names.push_back(f.field->name);
            context.Problem(Member(path, key), "unknown field \"" + key + "\" on " + type.name + Suggest(key, names) +
                                                   (names.empty() ? std::string("; it has no fields")
                                                                  : "; its fields: " + ListNames(names, 20)));
            continue;
        }
        void* fieldAddress = nullptr;
        if (destination) {
            // A field may be declared by a base type, and its address is worked out from an object
            // of that type, so the pointer is converted to the declaring type first. If that gives
            // null, the value is still checked but not stored.
            void* owner = ContentTypes::Upcast(type, destination, match->owner->type);
            if (owner) fieldAddress = match->field->address(owner);
        }
        ReadValue(it.value(), *match->field->type, fieldAddress, match->field->keyKind, Member(path, key), context);
    }
}

// Joins the queued data references to the data assets of the same file. It needs the complete
// list, since a reference may name an asset that comes after it.
void ResolveDataRefs(ReadContext& context) {
    // Two data assets of one file with one name cannot be told apart.
    for (std::size_t i = 0; i < context.dataAssets.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const NamedAsset& a = context.dataAssets[j];
            const NamedAsset& b = context.dataAssets[i];
            // Unnamed assets do not clash with one another. The later of two is reported and the
            // message points to the earlier, whose empty path means the asset that is the file
            // itself.
            if (!b.name.empty() && a.name == b.name)
                context.Problem(b.jsonPath.empty() ? "$name" : Member(b.jsonPath, "$name"),
                                "another data asset of this file is named \"" + b.name + "\" (" +
                                    (a.jsonPath.empty() ? "the file's own asset" : a.jsonPath) + ")");
        }
    // Each reference is compared with all the assets, to tell a wrong name from a right name on an
    // asset of the wrong type.
    for (const PendingRef& ref : context.dataRefs) {
        const std::string targetName = ContentTypes::NameOf(ref.type->type);
        std::vector<const NamedAsset*> fitting;
        std::vector<std::string> names;
        const NamedAsset* wrongKind = nullptr;
        for (const NamedAsset& asset : context.dataAssets) {
            const bool fits = ContentTypes::IsA(*asset.type, ref.type->type);
            // Only names of fitting assets are kept for the hint, so what it offers could really
            // be used here.
            if (fits && !asset.name.empty()) names.push_back(asset.name);
            if (asset.name != ref.target) continue;
            if (fits)
                fitting.push_back(&asset);
            else
                wrongKind = &asset;
        }
        if (fitting.empty()) {
            // An asset of that name exists but has another type, which is a more useful message
            // than saying there is none.
            if (wrongKind)
                context.Problem(ref.jsonPath,
                                "\"" + ref.target + "\" is a " + wrongKind->type->name + ", not a " + targetName);
            else
                context.Problem(ref.jsonPath, "no " + targetName + " named \"" + ref.target + "\" in this file" +
                                                  Suggest(ref.target, names) + "; the " + targetName +
                                                  " names here: " + ListNames(names));
            continue;
        }
        // With several of one name the first in the list is used; the clash itself was reported
        // above. When only checking, the field or the object is null and nothing is set.
        if (ref.field && fitting.front()->object) ref.type->setRef(ref.field, fitting.front()->object);
    }
}

}  // namespace tx::content_detail
