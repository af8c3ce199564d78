/*
 * Turns the text of a script into a checked list of steps, at most one per line. Each line is
 * split into words, its first word is looked up in a table, and the matching case reads the rest
 * into a step. Problems are collected with their line numbers instead of ending the parse, so one
 * run reports every faulty line; if there are any, a ScriptError is thrown and no script is
 * returned. Nothing is carried out here: object names and log texts are checked only for form, not
 * for whether they exist.
 */
#include "platform/backend/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace tx {
namespace {

struct Usage {
    std::string_view name;
    ScriptStepKind kind;
    std::string_view form;
};

// Serves the lookup, the list of known steps and the messages about wrong word counts alike. A new
// step needs a row here and a case in ParseStep; without the case its words would go unchecked.
constexpr Usage kUsages[] = {
    {"wait", ScriptStepKind::Wait, "wait TIME (1.5s or 30f)"},
    {"tap", ScriptStepKind::Tap, "tap X Y"},
    {"drag", ScriptStepKind::Drag, "drag X1 Y1 X2 Y2 [TIME]"},
    {"pinch", ScriptStepKind::Pinch, "pinch X Y SCALE [TIME]"},
    {"tap-object", ScriptStepKind::TapObject, "tap-object NAME_OR_PATH"},
    {"type", ScriptStepKind::Type, "type TEXT"},
    {"key", ScriptStepKind::Key, "key KEY [TIMES] (KEY: backspace, enter)"},
    {"wait-log", ScriptStepKind::WaitLog, "wait-log TEXT [TIMEOUT]"},
    {"expect-log", ScriptStepKind::ExpectLog, "expect-log TEXT"},
    {"expect-no-log", ScriptStepKind::ExpectNoLog, "expect-no-log TEXT"},
    {"screenshot", ScriptStepKind::Screenshot, "screenshot NAME"},
    {"quit", ScriptStepKind::Quit, "quit"},
};

// Gives one line per problem, such as "a.txt:3: too few words for tap: write tap X Y", with no
// line break at the end.
std::string Joined(const std::string& file, const std::vector<ScriptProblem>& problems) {
    std::string text;
    for (const ScriptProblem& p : problems) {
        if (!text.empty()) text += '\n';
        text += file + ":" + std::to_string(p.line) + ": " + p.message;
    }
    return text;
}

// Splits a line into words; quoted words keep their spaces. Stops at a '#' that starts a word.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only between words: "2#3" stays one word, while "2 #3" ends after the 2.
        if (c == '#') break;
        std::string word;
        // A quote is special only at the start of a word; inside one, as in ab"c, it is an
        // ordinary character.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += q;
            }
            if (!closed) {
                error = "a quoted text is not closed";
                return false;
            }
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a quoted text must end the word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // An empty pair of quotes yields an empty word; steps that need a text refuse it later.
        words.push_back(std::move(word));
    }
    return true;
}

std::optional<double> Number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up, so "12px" is no number; from_chars would also accept "inf"
    // and "nan", which isfinite turns away.
    if (ec != std::errc() || p != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "1.5s", "1.5" (seconds) or "30f" (frames); not negative.
std::optional<ScriptTime> Time(std::string_view text) {
    ScriptTime time;
    if (text.ends_with('f')) {
        text.remove_suffix(1);
        long frames = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, frames);
        // Frames are whole: "30f" gives 30, but "1.5f" stops at the point and is refused, as is a
        // bare "f".
        if (text.empty() || ec != std::errc() || p != end || frames < 0) return std::nullopt;
        time.frames = frames;
        time.inFrames = true;
        return time;
    }
    if (text.ends_with('s')) text.remove_suffix(1);
    const auto seconds = Number(text);
    if (!seconds || *seconds < 0) return std::nullopt;
    time.seconds = *seconds;
    return time;
}

// Reads one line's words by index and keeps the message of a failed check. The checks return false
// on failure, so a chain of && stops at the first problem and Error tells about that one. It holds
// references, so the words and the usage row must outlive it.
class LineParser {
public:
    LineParser(const std::vector<std::string>& words, const Usage& usage) : words_(words), usage_(usage) {}

    bool Count(std::size_t required, std::size_t optional) {
        // The step's own name does not count. For drag, with 4 required and 1 optional, "drag 1 2
        // 3 4" gives 4 and passes; 6 would be too many.
        const std::size_t given = words_.size() - 1;
        if (given >= required && given <= required + optional) return true;
        error_ = std::string(given < required ? "too few" : "too many") + " words for " + std::string(usage_.name) +
                 ": write " + std::string(usage_.form);
        return false;
    }
    bool Has(std::size_t index) const { return index < words_.size(); }
    // Does not check the index: ask Count or Has first.
    const std::string& Word(std::size_t index) const { return words_[index]; }

    bool Float(std::size_t index, float& out) {
        const auto value = Number(words_[index]);
        if (!value) return Fail("\"" + words_[index] + "\" is not a number (" + std::string(usage_.form) + ")");
        out = static_cast<float>(*value);
        return true;
    }
    bool Point(std::size_t index, Vector2& out) { return Float(index, out.x) && Float(index + 1, out.y); }
    bool TimeAt(std::size_t index, ScriptTime& out) {
        const auto value = Time(words_[index]);
        if (!value)
            return Fail("\"" + words_[index] + "\" is not a time: write seconds (1.5s) or frames (30f), not negative");
        out = *value;
        return true;
    }
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    const std::vector<std::string>& words_;
    const Usage& usage_;
    std::string error_;
};

bool ParseStep(const std::vector<std::string>& words, const Usage& usage, ScriptStep& step, std::string& error) {
    LineParser p(words, usage);
    step.kind = usage.kind;
    bool ok = true;
    switch (usage.kind) {
        case ScriptStepKind::Wait: ok = p.Count(1, 0) && p.TimeAt(1, step.time); break;
        case ScriptStepKind::Tap: ok = p.Count(2, 0) && p.Point(1, step.from); break;
        case ScriptStepKind::Drag:
            // The default goes in first; TimeAt replaces the whole time only when a fifth value is
            // present, so "30f" leaves none of the default behind.
            step.time.seconds = Script::kDefaultDragSeconds;
            ok = p.Count(4, 1) && p.Point(1, step.from) && p.Point(3, step.to) && (!p.Has(5) || p.TimeAt(5, step.time));
            break;
        case ScriptStepKind::Pinch:
            step.time.seconds = Script::kDefaultPinchSeconds;
            ok = p.Count(3, 1) && p.Point(1, step.from) && p.Float(3, step.scale) &&
                 (!p.Has(4) || p.TimeAt(4, step.time));
            if (ok && !(step.scale > 0)) ok = p.Fail("pinch needs a SCALE above 0, not " + p.Word(3));
            break;
        case ScriptStepKind::TapObject:
            ok = p.Count(1, 0);
            // Word(1) exists only once Count has passed: a bare "tap-object" is a single word.
            if (ok) step.text = p.Word(1);
            if (ok && step.text.empty()) ok = p.Fail("tap-object needs an object name or path");
            break;
        case ScriptStepKind::Type:
            ok = p.Count(1, 0);
            if (ok) step.text = p.Word(1);
            if (ok && step.text.empty()) ok = p.Fail("type needs a text to type");
            break;
        case ScriptStepKind::Key: {
            ok = p.Count(1, 1);
            if (ok) step.text = p.Word(1);
            if (ok && !Script::KeyNamed(step.text))
                ok = p.Fail("key: unknown key \"" + step.text + "\" (known: backspace, enter)");
            // step.times changes only for a whole number in range: "key enter 3" gives 3, 0 and
            // 1001 are refused, and without the word the step's own default stays.
            if (ok && p.Has(2)) {
                int times = 0;
                const std::string& word = p.Word(2);
                auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), times);
                if (ec != std::errc() || end != word.data() + word.size() || times < 1 || times > 1000)
                    ok = p.Fail("key: \"" + word + "\" is not a number of presses from 1 to 1000");
                else
                    step.times = times;
            }
            break;
        }
        case ScriptStepKind::WaitLog:
            step.time.seconds = Script::kDefaultWaitLogTimeout;
            ok = p.Count(1, 1) && (!p.Has(2) || p.TimeAt(2, step.time));
            if (ok) step.text = p.Word(1);
            if (ok && step.text.empty()) ok = p.Fail("wait-log needs a text to wait for");
            break;
        case ScriptStepKind::ExpectLog:
            ok = p.Count(1, 0);
            if (ok) step.text = p.Word(1);
            if (ok && step.text.empty()) ok = p.Fail("expect-log needs a text to look for");
            break;
        case ScriptStepKind::ExpectNoLog:
            ok = p.Count(1, 0);
            if (ok) step.text = p.Word(1);
            if (ok && step.text.empty()) ok = p.Fail("expect-no-log needs a text to look for");
            break;
        case ScriptStepKind::Screenshot:
            ok = p.Count(1, 0);
            if (ok) step.text = p.Word(1);
            if (ok && !Script::IsPlainFileName(step.text))
                ok = p.Fail("screenshot needs a plain file name (no '/', '\\' or \"..\"), not \"" + step.text + "\"");
            break;
        case ScriptStepKind::Quit: ok = p.Count(0, 0); break;
    }
    if (!ok) error = p.Error();
    return ok;
}

}  // namespace

// The base class is built before the members, so Joined reads the problems before they are moved
// into problems_.
ScriptError::ScriptError(const std::string& file, std::vector<ScriptProblem> problems)
    : std::runtime_error(Joined(file, problems)), problems_(std::move(problems)) {}

std::optional<InputKey> Script::KeyNamed(std::string_view name) {
    if (name == "backspace") return InputKey::Backspace;
    if (name == "enter") return InputKey::Enter;
    return std::nullopt;
}

bool Script::IsPlainFileName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" fails too. A NUL would cut the name short
    // wherever it is passed on as a C string.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

Script Script::Parse(std::string_view text, std::string file) {
    Script script;
    script.file_ = std::move(file);
    std::vector<ScriptProblem> problems;
    int lineNumber = 0;
    std::size_t start = 0;
    // The <= lets an empty text, or one ending in a line break, yield a last empty line, which is
    // skipped. For "quit\n" the lines start at 0 and 5, then start is 6 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        std::vector<std::string> words;
        std::string error;
        if (!Tokenize(line, words, error)) {
            problems.push_back({lineNumber, error});
            continue;
        }
        if (words.empty()) continue;
        const Usage* usage = nullptr;
        for (const Usage& u : kUsages)
            if (u.name == words[0]) usage = &u;
        if (!usage) {
            std::string known;
            for (const Usage& u : kUsages) known += (known.empty() ? "" : ", ") + std::string(u.name);
            problems.push_back({lineNumber, "unknown step \"" + words[0] + "\" (known: " + known + ")"});
            continue;
        }
        ScriptStep step;
        step.line = lineNumber;
        if (!ParseStep(words, *usage, step, error)) {
            problems.push_back({lineNumber, error});
            continue;
        }
        script.steps_.push_back(std::move(step));
    }
    if (!problems.empty()) throw ScriptError(script.file_, std::move(problems));
    return script;
}

Script Script::Load(const std::filesystem::path& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw ScriptError(path.string(), {{0, "cannot read the script: it is a folder"}});
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path.string(), {{0, "cannot read the script"}});
    std::ostringstream text;
    text << in.rdbuf();
    // Copying from an empty file sets the fail flag on text and leaves in without its bad flag, so
    // such a file parses to a script with no steps.
    if (in.bad()) throw ScriptError(path.string(), {{0, "cannot read the script"}});
    return Parse(text.str(), path.string());
}

}  // namespace tx
