/*
 * Turns tagged label text into runs of one style each, and colour strings into colours. The parser
 * walks the text once, keeping the current style and a stack of open tags, each with the style
 * that was in force outside it. When a tag is accepted, the text before it is flushed as a run and
 * the style changes; a rejected tag simply stays in the pending text. Adjacent runs of equal style
 * are joined as they are appended.
 */
#include "platform/text/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace tx {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

// The count must match the entries: one slot too many would hold an empty name, which an empty
// colour value would match as black.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
}};

constexpr int kMaxTagLength = 64;
constexpr int kMaxSize = 1000;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast is needed because tolower is undefined for negative char values, which UTF-8
        // bytes can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view value) {
    // Both ends must carry the same quote; a single quote character or a mismatched pair is left
    // in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

enum class TagKind { Color, Bold, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    TextStyle applied;  // for an opening tag: the style inside it
};

// Reads the tag between '<' and '>' (exclusive); nothing when it is not one we know.
std::optional<Tag> ReadTag(std::string_view body, const TextStyle& current) {
    if (body.empty()) return std::nullopt;
    if (body.front() == '/') {
        const std::string_view name = body.substr(1);
        if (EqualsNoCase(name, "color")) return Tag{TagKind::Color, true, {}};
        if (EqualsNoCase(name, "b")) return Tag{TagKind::Bold, true, {}};
        if (EqualsNoCase(name, "size")) return Tag{TagKind::Size, true, {}};
        return std::nullopt;
    }
    if (EqualsNoCase(body, "b")) {
        // Starts from the enclosing style so that nested tags add up: bold inside a colour keeps
        // the colour.
        TextStyle style = current;
        style.bold = true;
        return Tag{TagKind::Bold, false, style};
    }
    const auto equals = body.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = body.substr(0, equals);
    const std::string_view value = Unquote(body.substr(equals + 1));
    if (EqualsNoCase(name, "color")) {
        const auto color = ParseTextColor(value);
        if (!color) return std::nullopt;
        TextStyle style = current;
        style.color = *color;
        return Tag{TagKind::Color, false, style};
    }
    if (EqualsNoCase(name, "size")) {
        int size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value has to be a number: "20px" stops early and is rejected, as are 0 and
        // 1001.
        if (error != std::errc() || end != value.data() + value.size() || size < 1 || size > kMaxSize)
            return std::nullopt;
        TextStyle style = current;
        style.size = size;
        return Tag{TagKind::Size, false, style};
    }
    return std::nullopt;
}

void AppendRun(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // In "a<b></b>c" the empty bold part is dropped, and "c" then joins "a" in the single run
    // "ac".
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), style});
}

}  // namespace

std::optional<Color> ParseTextColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Only even lengths get past this, so hex[i + 1] below stays in range.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 and is overwritten only by the eight-digit form. "#FF8000" gives
        // 255/255, 128/255 and 0/255 with full alpha.
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigit(hex[i]);
            const int low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsNoCase(value, named.name)) {
            return Color(static_cast<float>((named.rgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((named.rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(named.rgb & 0xFF) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRich(std::string_view text, const TextStyle& defaults) {
    std::vector<TextRun> runs;
    struct Open {
        TagKind kind;
        TextStyle outer;
    };
    std::vector<Open> open;
    TextStyle style = defaults;
    std::size_t literalStart = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            ++pos;
            continue;
        }
        const std::size_t close = text.find('>', pos + 1);
        const std::size_t length = close == std::string_view::npos ? 0 : close - pos - 1;
        std::optional<Tag> tag;
        if (close != std::string_view::npos && length <= kMaxTagLength)
            tag = ReadTag(text.substr(pos + 1, length), style);
        // In "<b><size=20>x</b>" the innermost open tag is size, so "</b>" is refused and the
        // result is one bold run of size 20 reading "x</b>".
        if (tag && tag->closing && (open.empty() || open.back().kind != tag->kind)) tag.reset();
        if (!tag) {
            // Moving on by one character lets a real tag start inside the rejected stretch. In "1
            // < 2 <b>x</b>" the first '<' reaches as far as the '>' of "<b>" and fails, yet "<b>"
            // is still found afterwards.
            ++pos;  // a literal '<'; the rest is scanned as text
            continue;
        }
        AppendRun(runs, text.substr(literalStart, pos - literalStart), style);
        if (tag->closing) {
            // Restoring the saved style, rather than undoing one property, brings back the outer
            // value when tags of the same kind are nested.
            style = open.back().outer;
            open.pop_back();
        } else {
            open.push_back({tag->kind, style});
            style = tag->applied;
        }
        pos = close + 1;
        literalStart = pos;
    }
    // Flushes what follows the last accepted tag, including any refused tags in it, in whatever
    // style is still open.
    AppendRun(runs, text.substr(literalStart), style);
    return runs;
}

std::vector<TextRun> PlainRuns(std::string_view text, const TextStyle& defaults) {
    if (text.empty()) return {};
    return {TextRun{std::string(text), defaults}};
}

std::string RunsText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) out += run.text;
    return out;
}

}  // namespace tx
