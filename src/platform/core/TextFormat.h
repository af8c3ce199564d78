#pragma once
// Composite formatting of the game's own format texts: "{0}", "{1:00}", "{0:0.##} {1}", "{0,5}" ...
// Numeric formats: custom patterns of '0', '#', '.', ',' and '%' with literal text around them,
// and the standard forms D<n>, F<n>, N<n>. "{{" and "}}" stand for literal braces.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tx {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormatArg {
public:
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(static_cast<double>(value)), isFloat_(true) {}
    FormatArg(double value) : value_(value) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T value)
        : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(std::string value) : value_(std::move(value)) {}

    // The argument written with `style` (the text after ':' in a placeholder; empty for none).
    std::string ToString(std::string_view style) const;

private:
    std::variant<std::int64_t, double, std::string, bool> value_;
    bool isFloat_ = false;
};

// True for Unicode white space: ASCII spaces and line breaks, U+0085, U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF (not U+200B).
bool IsUnicodeSpace(char32_t c);
// True when `text` (UTF-8) is empty or only white space (IsUnicodeSpace); a malformed byte is
// not white space.
bool IsBlank(std::string_view text);

class TextFormat {
public:
    // Throws FormatError for a malformed placeholder or one whose index has no argument.
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return Format(format, std::initializer_list<FormatArg>{FormatArg(args)...});
    }

    // Formats one number with a numeric format such as "00", "0.##", "D2" or "F1".
    static std::string FormatNumber(double value, std::string_view style, bool integral);
};

}  // namespace tx
