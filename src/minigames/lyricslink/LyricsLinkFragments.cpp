/*
 * Turns clip keys into fragments and judges two columns of them. LyricsFragment::Of cuts a key
 * down to its file name and reads pair number and text from it. The LyricsLinkFragments
 * constructor does this for both lists, has Column collect the faults of single entries, then
 * counts the linkable pairs and compares them with the number of colours. Faults are collected and
 * not thrown, so a caller can still use the fragments and the count when the content has faults.
 */
#include "minigames/lyricslink/LyricsLinkFragments.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>

namespace tx {
namespace {

// Compares with '0' to '9' directly, since std::isdigit is undefined for the negative char values
// that UTF-8 bytes can have.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty key is blank too, as all_of holds for an empty range. The unsigned char parameter keeps
// UTF-8 bytes within the range std::isspace accepts.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string LyricsFragment::ClipName(std::string_view key) {
    const std::size_t slash = key.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    // Only the last extension goes: "a.b.wav" gives "a.b". A dot in first place is kept, so ".wav"
    // stays as it is and does not become an empty name.
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

LyricsFragment LyricsFragment::Of(std::string key) {
    LyricsFragment f;
    // The name is read before the next line moves `key` away; the other way round it would come
    // from a moved-from string.
    f.name = ClipName(key);
    f.key = std::move(key);
    const std::string& name = f.name;
    // The first run of digits (ASCII: the bytes of other characters in UTF-8 are never digits).
    const auto digits = std::find_if(name.begin(), name.end(), IsDigit);
    if (digits != name.end()) {
        // Summed in 64 bits and tested after each digit, so the loop stops just past the 32-bit
        // limit, long before `value` could overflow: "2147483647" is read, "2147483648" leaves
        // `pair` empty. Leading zeros change nothing, so "01" and "1" are the same pair.
        std::int64_t value = 0;
        bool fits = true;
        for (auto it = digits; it != name.end() && IsDigit(*it); ++it) {
            value = value * 10 + (*it - '0');
            if (value > std::numeric_limits<std::int32_t>::max()) {
                fits = false;
                break;
            }
        }
        if (fits) f.pair = static_cast<std::int32_t>(value);
    }
    // The first run of anything else.
    const auto text = std::find_if(name.begin(), name.end(), [](char c) { return !IsDigit(c); });
    // The text ends at the next digit: "春1夏" gives "春", and the rest is dropped. A name of digits
    // alone gives an empty range and so "".
    f.text.assign(text, std::find_if(text, name.end(), IsDigit));
    return f;
}

LyricsLinkFragments::LyricsLinkFragments(const std::vector<std::string>& leftKeys,
                                         const std::vector<std::string>& rightKeys, std::size_t linkColors) {
    // Faulty entries are kept as well, so a position in left_ or right_ is also the position in
    // the content's list, which the reported indexes rely on.
    for (const std::string& key : leftKeys) left_.push_back(LyricsFragment::Of(key));
    for (const std::string& key : rightKeys) right_.push_back(LyricsFragment::Of(key));
    Column("leftAudioClip", left_);
    Column("rightAudioClip", right_);

    std::set<std::int32_t> rightPairs;
    for (const LyricsFragment& f : right_)
        if (f.pair) rightPairs.insert(*f.pair);
    // Counts left entries, not distinct numbers: left 1, 1, 2 against right 1, 3 gives 2. A number
    // repeated on the right adds nothing, as the set holds it once.
    linkable_ = static_cast<std::size_t>(std::count_if(
        left_.begin(), left_.end(), [&](const LyricsFragment& f) { return f.pair && rightPairs.count(*f.pair) > 0; }));

    if (linkable_ == 0) {
        problems_.push_back({"leftAudioClip", std::nullopt,
                             "no left fragment has a partner among the right ones (equal pair numbers), so nothing "
                             "can be linked"});
        return;
    }
    const std::string pairs = Plural(linkable_, "linkable pair", "linkable pairs");
    // For 3 linkable pairs, 2 colours report an end after 2 links with 1 pair unlinked, 5 colours
    // report 2 that could never be used, and 3 report nothing. The order of each subtraction
    // follows its branch, so the unsigned result cannot wrap.
    if (linkColors < linkable_)
        problems_.push_back({"linkColors", std::nullopt,
                             Plural(linkColors, "link colour", "link colours") + " for " + pairs +
                                 ": the level finishes after " + Plural(linkColors, "link", "links") + " and " +
                                 Plural(linkable_ - linkColors, "pair stays", "pairs stay") +
                                 " unlinked (one colour is needed for each pair)"});
    else if (linkColors > linkable_)
        problems_.push_back({"linkColors", std::nullopt,
                             Plural(linkColors, "link colour", "link colours") + " for " + pairs + ": " +
                                 Plural(linkColors - linkable_, "colour", "colours") +
                                 " could never be used, so the level would never finish (one colour is needed for "
                                 "each pair)"});
}

void LyricsLinkFragments::Column(const char* field, const std::vector<LyricsFragment>& column) {
    std::map<std::int32_t, std::size_t> seen;  // pair number → first entry
    for (std::size_t i = 0; i < column.size(); ++i) {
        const LyricsFragment& f = column[i];
        // A blank key gets this one fault; testing its name as well would only repeat it.
        if (IsBlank(f.key)) {
            problems_.push_back({field, i, "an empty clip key"});
            continue;
        }
        const std::string named = "the clip \"" + f.name + "\"";
        // `pair` is empty for two reasons, so the digits are looked for again to tell a name
        // without a number from one whose number is too large.
        const bool hasDigits = std::any_of(f.name.begin(), f.name.end(), IsDigit);
        if (!hasDigits)
            problems_.push_back({field, i,
                                 named + " has no pair number (its name's first run of digits), so it is never part "
                                         "of a pair"});
        else if (!f.pair)
            problems_.push_back(
                {field, i, named + " has a pair number too large to read, so it is never part of a pair"});
        if (f.text.empty())
            problems_.push_back(
                {field, i,
                 named + " has no text (its name's first run of other characters), so its cell shows nothing"});
        if (!f.pair) continue;
        // emplace keeps the first holder of a number: when entries 0, 1 and 2 share one, the
        // faults of 1 and 2 both name entry 0.
        const auto [first, fresh] = seen.emplace(*f.pair, i);
        if (!fresh)
            problems_.push_back({field, i,
                                 named + " has pair number " + std::to_string(*f.pair) + ", and so has entry " +
                                     std::to_string(first->second) + " (\"" + column[first->second].name +
                                     "\"): the pair numbers of a column are unique"});
    }
}

}  // namespace tx
