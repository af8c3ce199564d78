/*
 * Converts single values to JSON text and back. Writing builds numbers and booleans directly,
 * while dates, strings and lists go through the JSON library so that quoting and escaping come out
 * right. Reading runs in two stages: the text is parsed into a JSON value, then a check for the
 * wanted type accepts or converts that value. Malformed text and a value of the wrong kind are
 * reported as SaveValueError with the wanted type in the message. No state is kept between calls,
 * so they can come in any order.
 */
#include "save/SaveValueCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace tx {
namespace {

using nlohmann::json;

// Rethrows the library's parse_error as SaveValueError, adding the wanted type, so callers can
// handle malformed text and a wrong kind of value alike. Empty text is malformed too.
json Parse(std::string_view text, const char* type) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw SaveValueError(std::string("not JSON text of a ") + type + ": " + e.what());
    }
}

[[noreturn]] void WrongKind(const json& value, const char* type) {
    throw SaveValueError(std::string("expected a ") + type + ", found JSON " + value.type_name());
}

// Accepts integers in range and also whole-valued floats, so 3.0 reads as 3 while 3.5 throws.
// Booleans, strings and null end in WrongKind.
template <class Int>
Int ReadInteger(const json& value, const char* type) {
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // half needs its own range check. For int, 3000000000 exceeds 2147483647 here and throws,
        // where a bare cast would wrap.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
                throw SaveValueError(std::string("number out of range for a ") + type);
            return static_cast<Int>(u);
        }
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max())
            throw SaveValueError(std::string("number out of range for a ") + type);
        return static_cast<Int>(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<Int>::min()) &&
            d <= static_cast<double>(std::numeric_limits<Int>::max()))
            return static_cast<Int>(d);
        throw SaveValueError(std::string("not a whole number for a ") + type);
    }
    // WrongKind does not return, which is why no return statement follows it.
    WrongKind(value, type);
}

template <class F>
std::string FloatText(F value) {
    // JSON has no literal for NaN or the infinities, so they are written as quoted words.
    // ReadFloat matches these exact spellings, so change both together.
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Keeps whole values recognisable as floats: 42 comes out of to_chars as "42" and becomes
    // "42.0". Text with an exponent, such as "1e+20", is already a float in JSON and stays as it
    // is.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

template <class F>
F ReadFloat(const json& value, const char* type) {
    // Takes integers as well, so 5 reads as 5.0. The value passes through double even when F is
    // float.
    if (value.is_number()) return static_cast<F>(value.get<double>());
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<F>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<F>::infinity();
    }
    WrongKind(value, type);
}

}  // namespace

std::string SaveValueCodec::ToJson(bool value) { return value ? "true" : "false"; }
std::string SaveValueCodec::ToJson(int value) { return std::to_string(value); }
std::string SaveValueCodec::ToJson(std::int64_t value) { return std::to_string(value); }
std::string SaveValueCodec::ToJson(float value) { return FloatText(value); }
std::string SaveValueCodec::ToJson(double value) { return FloatText(value); }
std::string SaveValueCodec::ToJson(const DateTime& value) { return json(value.ToIso8601()).dump(); }
std::string SaveValueCodec::ToJson(const std::string& value) {
    // Bytes that are not valid UTF-8 become the replacement character; with the default handler
    // dump would throw. The -1 keeps the text on one line, and false leaves non-ASCII characters
    // unescaped.
    return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}
std::string SaveValueCodec::ToJson(const std::vector<int>& value) { return json(value).dump(); }
std::string SaveValueCodec::ToJson(const std::vector<std::string>& value) {
    return json(value).dump(-1, ' ', false, json::error_handler_t::replace);
}

template <>
bool SaveValueCodec::FromJson<bool>(std::string_view text) {
    const json value = Parse(text, "on/off value");
    if (!value.is_boolean()) WrongKind(value, "on/off value");
    return value.get<bool>();
}

template <>
int SaveValueCodec::FromJson<int>(std::string_view text) {
    // The temporary JSON value lives until the whole expression ends, so the reference ReadInteger
    // takes stays valid.
    return ReadInteger<int>(Parse(text, "integer"), "integer");
}

template <>
std::int64_t SaveValueCodec::FromJson<std::int64_t>(std::string_view text) {
    return ReadInteger<std::int64_t>(Parse(text, "integer"), "integer");
}

template <>
float SaveValueCodec::FromJson<float>(std::string_view text) {
    return ReadFloat<float>(Parse(text, "float"), "float");
}

template <>
double SaveValueCodec::FromJson<double>(std::string_view text) {
    return ReadFloat<double>(Parse(text, "float"), "float");
}

template <>
std::string SaveValueCodec::FromJson<std::string>(std::string_view text) {
    const json value = Parse(text, "text");
    if (!value.is_string()) WrongKind(value, "text");
    return value.get<std::string>();
}

template <>
DateTime SaveValueCodec::FromJson<DateTime>(std::string_view text) {
    const json value = Parse(text, "date-time");
    if (!value.is_string()) WrongKind(value, "date-time");
    const auto parsed = DateTime::ParseIso8601(value.get_ref<const std::string&>());
    // The kind was right but the content was not, so the message quotes the rejected string
    // instead of naming a JSON kind.
    if (!parsed) throw SaveValueError("not an ISO 8601 date-time: " + value.get<std::string>());
    return *parsed;
}

// One bad element fails the whole list: [1, 2.0] gives 1 and 2, but [1, "2"] throws and returns
// nothing. An empty array gives an empty vector.
template <>
std::vector<int> SaveValueCodec::FromJson<std::vector<int>>(std::string_view text) {
    const json value = Parse(text, "list of integers");
    if (!value.is_array()) WrongKind(value, "list of integers");
    std::vector<int> out;
    out.reserve(value.size());
    for (const json& item : value) out.push_back(ReadInteger<int>(item, "list of integers"));
    return out;
}

template <>
std::vector<std::string> SaveValueCodec::FromJson<std::vector<std::string>>(std::string_view text) {
    const json value = Parse(text, "list of text");
    if (!value.is_array()) WrongKind(value, "list of text");
    std::vector<std::string> out;
    out.reserve(value.size());
    for (const json& item : value) {
        // The message names the element's kind, so ["a", null] reports null rather than array.
        if (!item.is_string()) WrongKind(item, "text in a list of text");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// These names repeat the words the FromJson functions pass to their error messages. Keep the two
// in step, or messages will call one type by two names.
template <>
const char* SaveValueCodec::TypeName<bool>() {
    return "on/off value";
}
template <>
const char* SaveValueCodec::TypeName<int>() {
    return "integer";
}
template <>
const char* SaveValueCodec::TypeName<std::int64_t>() {
    return "integer";
}
template <>
const char* SaveValueCodec::TypeName<float>() {
    return "float";
}
template <>
const char* SaveValueCodec::TypeName<double>() {
    return "float";
}
template <>
const char* SaveValueCodec::TypeName<std::string>() {
    return "text";
}
template <>
const char* SaveValueCodec::TypeName<DateTime>() {
    return "date-time";
}
template <>
const char* SaveValueCodec::TypeName<std::vector<int>>() {
    return "list of integers";
}
template <>
const char* SaveValueCodec::TypeName<std::vector<std::string>>() {
    return "list of text";
}

}  // namespace tx
