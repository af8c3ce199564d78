/*
 * A forward cursor over JSON-like text that it views but does not own. The reading methods skip
 * white space, consume one token or value and leave pos_ just behind it; on a mismatch they throw
 * through Fail, which reports pos_. Callers either decode pieces with ReadString, ReadName and
 * ReadIntName, or pass over a whole value with SkipValue, which checks its syntax by recursion and
 * returns its exact text. Copying a reader gives an independent look ahead.
 */
#include "platform/kvsave/KvReader.h"

#include <charconv>

#include "platform/kvsave/KvFormatError.h"

namespace tx {
namespace {

// Plain ASCII comparison, independent of the locale and well defined for negative char values,
// unlike std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the code point into six-bit groups behind a lead byte that tells the length: 0x20AC
// becomes E2 82 AC. ReadString has already refused lone surrogates, and a joined pair reaches at
// most 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::string& out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

// baseOffset is added to reported positions, so a reader over a slice can name offsets in the
// enclosing text. A skipped byte-order mark still counts in them.
KvReader::KvReader(std::string_view text, std::size_t baseOffset) : text_(text), base_(baseOffset) {
    // A byte-order mark written by a text editor is not part of the content.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

// Always throws, so code after a call does not run. Callers set pos_ to the byte the message
// should name before calling.
void KvReader::Fail(const std::string& what) const {
    throw KvFormatError("at byte " + std::to_string(base_ + pos_) + ": " + what);
}

void KvReader::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++pos_;
    }
}

bool KvReader::AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
}

bool KvReader::TryConsume(char c) {
    SkipSpace();
    // The bounds test keeps whatever Peek gives at the end of the text from passing as a match.
    // Even when the answer is false, the white space before the character has been consumed.
    if (Peek() != c || pos_ >= text_.size()) return false;
    ++pos_;
    return true;
}

void KvReader::Expect(char c, const char* what) {
    if (!TryConsume(c)) {
        if (pos_ >= text_.size()) Fail(std::string("unexpected end of text, expected ") + what);
        Fail(std::string("expected ") + what);
    }
}

void KvReader::ExpectEnd() {
    if (!AtEnd()) Fail("unexpected text after the end of the top-level object");
}

unsigned KvReader::ReadHex4() {
    // This one check covers all four reads in the loop, which index the text without testing
    // again.
    if (pos_ + 4 > text_.size()) Fail("truncated \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[pos_++];
        // Each digit shifts the earlier ones up by four bits: "00e9" runs through 0, 0, 0xE and
        // ends at 0xE9.
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("bad hex digit in \\u escape");
    }
    return value;
}

// Returns the decoded content without its quotes. Bytes from 0x80 up are copied as they are, with
// no check that they form valid UTF-8.
std::string KvReader::ReadString() {
    SkipSpace();
    if (Peek() != '"' || pos_ >= text_.size()) Fail("expected a quoted text");
    ++pos_;
    std::string out;
    while (true) {
        if (pos_ >= text_.size()) Fail("unterminated text");
        const char c = text_[pos_++];
        if (c == '"') return out;
        // Without the cast, a signed char would make UTF-8 bytes negative and have them refused as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            --pos_;
            Fail("control character inside a text");
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (pos_ >= text_.size()) Fail("unterminated escape");
        const char e = text_[pos_++];
        switch (e) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                unsigned code = ReadHex4();
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') {
                        Fail("unpaired surrogate in \\u escape");
                    }
                    pos_ += 2;
                    const unsigned low = ReadHex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired surrogate in \\u escape");
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    Fail("unpaired surrogate in \\u escape");
                }
                AppendUtf8(out, code);
                break;
            }
            // Stepping back makes the error name the letter after the backslash. No break is
            // needed, as Fail throws.
            default: --pos_; Fail(std::string("unknown escape \\") + e);
        }
    }
}

// An unquoted name must be an integer and is returned as its digits, unconverted, so 007 keeps its
// zeros. The flag tells 12 from "12".
KvReader::Name KvReader::ReadName() {
    SkipSpace();
    if (Peek() == '"' && pos_ < text_.size()) return {ReadString(), true};
    const std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (!IsDigit(Peek())) {
        pos_ = start;
        Fail("expected a member name (quoted text or integer)");
    }
    while (IsDigit(Peek())) ++pos_;
    return {std::string(text_.substr(start, pos_ - start)), false};
}

// Accepts the integer quoted or bare. The whole name has to convert, so "12a", "+5" and numbers
// too large for int are refused.
int KvReader::ReadIntName() {
    const std::size_t start = pos_;
    const Name name = ReadName();
    int value = 0;
    const char* first = name.text.data();
    const char* last = first + name.text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (name.text.empty() || error != std::errc() || end != last) {
        // Goes back to the start of the name, so the error points at the key and not behind it.
        pos_ = start;
        SkipSpace();
        Fail("expected an integer key, found \"" + name.text + "\"");
    }
    return value;
}

// The view runs from the value's first byte to its last, so " [1, 2] ," yields "[1, 2]". It is
// valid only as long as the text the reader was given.
std::string_view KvReader::SkipValue() {
    SkipSpace();
    const std::size_t start = pos_;
    SkipValueAt(0);
    return text_.substr(start, pos_ - start);
}

void KvReader::SkipValueAt(int depth) {
    // Bounds the recursion, so deeply nested text ends in an error before it can exhaust the call
    // stack. The outermost value has depth 0.
    if (depth > MaxDepth) Fail("nesting deeper than " + std::to_string(MaxDepth) + " levels");
    SkipSpace();
    if (pos_ >= text_.size()) Fail("unexpected end of text, expected a value");
    const char c = Peek();
    if (c == '{') {
        ++pos_;
        if (TryConsume('}')) return;
        do {
            ReadName();
            Expect(':', "':' after a member name");
            SkipValueAt(depth + 1);
        } while (TryConsume(','));
        Expect('}', "',' or '}' in an object");
    } else if (c == '[') {
        ++pos_;
        // The empty list is settled here because the loop demands an element each time round; that
        // is also why "[1,]" fails at the bracket.
        if (TryConsume(']')) return;
        do {
            SkipValueAt(depth + 1);
        } while (TryConsume(','));
        Expect(']', "',' or ']' in a list");
    } else if (c == '"') {
        // The decoded text is thrown away, but bad escapes and unterminated texts are still caught
        // in skipped values.
        ReadString();
    } else if (c == '-' || IsDigit(c)) {
        SkipNumber();
    } else if (c == 't') {
        SkipLiteral("true");
    } else if (c == 'f') {
        SkipLiteral("false");
    } else if (c == 'n') {
        SkipLiteral("null");
    } else {
        Fail("expected a value");
    }
}

// Checks the form only: digits are required at the start, after a point and after an exponent, so
// "1." and "-" fail while "-1.5e+3" passes. Leading zeros and any magnitude are let through.
void KvReader::SkipNumber() {
    if (Peek() == '-') ++pos_;
    if (!IsDigit(Peek())) Fail("bad number");
    while (IsDigit(Peek())) ++pos_;
    if (Peek() == '.') {
        ++pos_;
        if (!IsDigit(Peek())) Fail("bad number");
        while (IsDigit(Peek())) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++pos_;
        if (Peek() == '+' || Peek() == '-') ++pos_;
        if (!IsDigit(Peek())) Fail("bad number");
        while (IsDigit(Peek())) ++pos_;
    }
}

void KvReader::SkipLiteral(std::string_view word) {
    // substr stops at the end of the text, so a cut-off word compares unequal. What follows the
    // word is left to the caller: after "truex" the next Expect meets the x.
    if (text_.substr(pos_, word.size()) != word) Fail("expected a value");
    pos_ += word.size();
}

}  // namespace tx
