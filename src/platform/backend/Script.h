#pragma once
// A scripted run: one step per line of a text file. Blank lines are skipped; `#` starts a
// comment (outside quotes). Words are separated by spaces; a text with spaces is written in
// double quotes ("a \"b\" c", with \" and \\ inside). Points are canvas coordinates: the
// interface's 1080 × 1920 portrait space, origin at the lower left, y up. A time is seconds
// ("1.5s", or a bare number) or frames ("30f").
//
//   wait TIME                       seconds of game time, or frames
//   tap X Y                         press, one frame, release at the point
//   drag X1 Y1 X2 Y2 [TIME]         press, move over several frames (default 0.3s), release
//   pinch X Y SCALE [TIME]          two fingers around the point moving apart (SCALE > 1) or
//                                   together (SCALE < 1), default 0.5s
//   tap-object NAME_OR_PATH         tap the centre of a live object ("a/b/c" from a root)
//   type TEXT                       committed text (UTF-8) for the focused text field, as a
//                                   keyboard or an input method gives it ("type 林小雨")
//   key KEY [TIMES]                 an editing key for the focused field, once or TIMES
//                                   times: backspace, enter
//   wait-log TEXT [TIMEOUT]         until a log line containing TEXT appears (default 10s of
//                                   game time; frames count too); only lines logged after the
//                                   one the previous wait-log matched count, so a repeated
//                                   event is waited for anew each time
//   expect-log TEXT                 a line containing TEXT was logged already
//   expect-no-log TEXT              no line containing TEXT was logged so far
//   screenshot NAME                 NAME.png into the screenshot folder (a plain file name)
//   quit                            end the run here (success)
//
// Parsing checks every line before anything runs; all problems are reported together, each
// with the file and line.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace tx {

enum class ScriptStepKind {
    Wait,
    Tap,
    Drag,
    Pinch,
    TapObject,
    Type,
    Key,
    WaitLog,
    ExpectLog,
    ExpectNoLog,
    Screenshot,
    Quit
};

// A length of time: seconds of game time, or a number of frames.
struct ScriptTime {
    double seconds = 0;
    long frames = 0;
    bool inFrames = false;
    bool operator==(const ScriptTime&) const = default;
};

struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::Quit;
    int line = 0;      // 1-based line in the file
    Vector2 from, to;  // tap: from; drag: from → to; pinch: the centre in from
    float scale = 1;   // pinch
    ScriptTime time;   // wait; drag and pinch duration; wait-log timeout
    std::string text;  // object name or path, typed text, key name, log text, screenshot name
    int times = 1;     // key: how many presses
};

struct ScriptProblem {
    int line = 0;
    std::string message;
};

// A script that cannot be read or parsed; what() lists "file:line: problem" lines.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, std::vector<ScriptProblem> problems);
    const std::vector<ScriptProblem>& Problems() const { return problems_; }

private:
    std::vector<ScriptProblem> problems_;
};

class Script {
public:
    static constexpr double kDefaultWaitLogTimeout = 10;
    static constexpr double kDefaultDragSeconds = 0.3;
    static constexpr double kDefaultPinchSeconds = 0.5;

    Script() = default;

    // Throws ScriptError naming `file` and the line of every problem.
    static Script Parse(std::string_view text, std::string file);
    // Reads and parses a file; a file that cannot be read is a ScriptError at line 0.
    static Script Load(const std::filesystem::path& path);

    const std::string& File() const { return file_; }
    const std::vector<ScriptStep>& Steps() const { return steps_; }

    // A screenshot name is a plain file name: not empty, no '/', '\\' or "..".
    static bool IsPlainFileName(std::string_view name);
    // The key of a "key" step ("backspace", "enter"); empty for any other name.
    static std::optional<InputKey> KeyNamed(std::string_view name);

private:
    std::string file_;
    std::vector<ScriptStep> steps_;
};

}  // namespace tx
