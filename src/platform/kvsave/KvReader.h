#pragma once
// A cursor over the save file's JSON-like text. It reads standard JSON plus one extension:
// an object member name may be bare decimal digits (an optional "-" and digits), which is how
// dictionaries with integer keys are written. Every failure raises KvFormatError naming the
// byte offset. Nesting deeper than MaxDepth is refused rather than followed.
#include <cstddef>
#include <string>
#include <string_view>

namespace tx {

class KvReader {
public:
    static constexpr int MaxDepth = 64;

    struct Name {
        std::string text;  // the unescaped text, or the digits of a bare integer name
        bool quoted = true;
    };

    // `baseOffset`: where `text` starts in the whole file, for error messages.
    explicit KvReader(std::string_view text, std::size_t baseOffset = 0);

    std::size_t Position() const { return base_ + pos_; }  // offset in the whole file
    bool AtEnd();                                          // after white space
    void SkipSpace();
    bool TryConsume(char c);  // after white space
    void Expect(char c, const char* what);
    std::string ReadString();      // a quoted JSON string
    Name ReadName();               // a member name, quoted or bare integer
    int ReadIntName();             // a member name that must be an integer (bare or quoted digits)
    std::string_view SkipValue();  // any value; returns its text
    void ExpectEnd();              // only white space may follow

    [[noreturn]] void Fail(const std::string& what) const;

private:
    void SkipValueAt(int depth);
    void SkipNumber();
    void SkipLiteral(std::string_view word);
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    unsigned ReadHex4();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t base_ = 0;
};

}  // namespace tx
