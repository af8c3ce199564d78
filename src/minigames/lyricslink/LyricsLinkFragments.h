#pragma once
// The fragments of a lyrics link game as its content lists them, read once for the game (which
// logs the faults and plays on) and for the content check (which reports each with its place).
//
// A fragment is a recording; its clip's name (the key's file name without the extension)
// encodes it: the first run of digits is its pair number, the first run of other characters is
// the text its cell shows ("1白日依山尽": pair 1, "白日依山尽"). A left and a right fragment
// belong together when their pair numbers are equal. A linkable pair is a left fragment whose
// pair number some right fragment has; the game needs one link colour for each.
//
// Faults: a blank key; a name without a pair number (such a fragment is never part of a pair)
// or with one too large to read; a name without text (its cell shows nothing); a pair number
// twice in one column; fewer link colours than linkable pairs (the level finishes before every
// pair is linked) or more (the last colours could never be used: the level would never finish);
// nothing linkable at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct LyricsFragment {
    std::string key;                   // the clip's asset key
    std::string name;                  // the clip's name
    std::optional<std::int32_t> pair;  // none when the name has none (or one too large)
    std::string text;                  // "" when the name has none

    // The fragment a clip key names.
    static LyricsFragment Of(std::string key);
    // A key's file name without its extension ("Assets/A/1春.wav" → "1春").
    static std::string ClipName(std::string_view key);
};

struct LyricsLinkProblem {
    std::string field;                 // "leftAudioClip", "rightAudioClip", "linkColors"
    std::optional<std::size_t> index;  // the entry; none for the whole list
    std::string message;
};

class LyricsLinkFragments {
public:
    LyricsLinkFragments(const std::vector<std::string>& leftKeys, const std::vector<std::string>& rightKeys,
                        std::size_t linkColors);

    const std::vector<LyricsFragment>& Left() const { return left_; }
    const std::vector<LyricsFragment>& Right() const { return right_; }
    // Left fragments whose pair number some right fragment has.
    std::size_t LinkablePairs() const { return linkable_; }
    // Every fault, the left column's first, then the right's, then the colours'.
    const std::vector<LyricsLinkProblem>& Problems() const { return problems_; }

private:
    void Column(const char* field, const std::vector<LyricsFragment>& column);

    std::vector<LyricsFragment> left_, right_;
    std::size_t linkable_ = 0;
    std::vector<LyricsLinkProblem> problems_;
};

}  // namespace tx
