/*
 * Brings a content location into one form: a URL text without trailing slashes and, for file URLs,
 * the decoded local folder beside it. Parse sends a plain absolute path through FromPath and then
 * parses the resulting file URL, so both spellings share the same checks. The text keeps its
 * percent escapes, while the folder is decoded for use with the file system.
 */
#include "platform/assets/ContentUrl.h"

#include <cctype>
#include <stdexcept>

namespace tx {
namespace {

// The prefix must be given in lower case, since only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the part to decode and the whole URL, which serves only the error messages.
std::string PercentDecode(std::string_view text, std::string_view whole) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" at
        // the end is refused.
        const int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("content URL \"" + std::string(whole) + "\": bad percent escape");
        const char decoded = static_cast<char>(hi * 16 + lo);
        // A zero byte would end the path early wherever it is passed on as a C string.
        if (decoded == '\0') throw std::invalid_argument("content URL \"" + std::string(whole) + "\": contains %00");
        out.push_back(decoded);
        i += 2;
    }
    return out;
}

}  // namespace

ContentUrl ContentUrl::Parse(std::string_view text) {
    ContentUrl url;
    std::string_view trimmed = text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    if (trimmed.empty()) throw std::invalid_argument("content URL is empty");
    if (trimmed.front() == '/') return Parse(FromPath(std::filesystem::path(std::string(trimmed))));

    std::string base(trimmed);
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (StartsWithNoCase(base, "file://")) {
        std::string_view rest = std::string_view(base).substr(7);
        // Removes nine of the ten matched characters, so the '/' that starts the path stays.
        if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
        if (rest.empty() || rest.front() != '/')
            throw std::invalid_argument("content URL \"" + std::string(text) + "\": a file URL needs an absolute path");
        url.isFile_ = true;
        url.localFolder_ = PercentDecode(rest, text);
    } else if (!StartsWithNoCase(base, "http://") && !StartsWithNoCase(base, "https://")) {
        throw std::invalid_argument("content URL \"" + std::string(text) +
                                    "\": only file://, http:// and https:// are supported");
    } else if (base.find_first_of(" \t\r\n") != std::string::npos) {
        throw std::invalid_argument("content URL \"" + std::string(text) + "\": contains blanks");
    }
    // The move must come last, because rest is a view into base.
    url.base_ = std::move(base);
    return url;
}

std::string ContentUrl::FromPath(const std::filesystem::path& folder) {
    const std::string path = std::filesystem::absolute(folder).lexically_normal().generic_string();
    std::string out = "file://";
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned bytes keep the shift below within the digit table: 0xE9 gives index 14 and 9, so
    // "%E9". Multi-byte characters are escaped byte by byte.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 15]);
        }
    }
    while (out.size() > 8 && out.back() == '/') out.pop_back();
    return out;
}

// Appends the name as it is, without percent-encoding.
std::string ContentUrl::Join(std::string_view name) const { return base_ + "/" + std::string(name); }

}  // namespace tx
