/*
 * Turns the arguments into an Options record in two stages. The arguments are first read left to
 * right, which only fills in fields, apart from the help text or an error line. Then the log file
 * is opened, the screenshot folder is made and the script is loaded, in that order, so a bad
 * argument stops the program before any of these is touched. Throughout, an empty optional means
 * carry on, and a number is the exit status to end with.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace tx {
namespace {

void PrintHelp() {
    std::puts(
        "Usage: tanxun [options]\n"
        "  --headless        run without a window (off-screen picture, fixed time steps)\n"
        "  --frames N        stop after N frames (headless runs without a script: 600)\n"
        "  --script FILE     play the steps of FILE (wait, tap, drag, pinch, tap-object, type, key,\n"
        "                    wait-log, expect-log, screenshot, quit); a failing step ends the run\n"
        "                    with status 1\n"
        "  --screenshot-dir DIR  where the script's screenshots go (made if missing; default: here)\n"
        "  --window-size WxH the window's size (default 540x960) or the headless picture's (1080x1920)\n"
        "  --safe-area L,T,R,B  the screen's unsafe edges (notch, home bar) in pixels, as held upright\n"
        "  --save-dir DIR    keep the save file in DIR (default: $XDG_DATA_HOME/tanxun)\n"
        "  --cache-dir DIR   keep downloaded content in DIR (default: $XDG_CACHE_HOME/tanxun/bundles)\n"
        "  --content-url URL the packed content (file://, http://, https://; default: the build's)\n"
        "  --log-file PATH   also write the log to PATH\n"
        "  --scene NAME      start in the scene NAME instead of the level selection (no start notice)\n"
        "  --skip-tutorial   no first-play guidance (as the configuration's SkipTutorial)\n"
        "  --help            show this text");
}

// Returns the exit status, so that a caller can report a bad value and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tanxun: %s (see --help)\n", message.c_str());
    return 2;
}

// Reads the options themselves (the script's file name aside); the exit status when the
// program ends here.
std::optional<int> ReadArguments(int argc, char** argv, Options& options, std::string& scriptFile) {
    // Starts at 1 because argv[0] is the program's name. When an option is repeated, the later
    // value replaces the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument and moves i onto it, so that the loop does not read the
        // value as an option of its own. At the end of the list it returns null and leaves i
        // alone; callers must check for that.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            // Ends the reading at once: arguments after --help are not looked at, while a bad one
            // before it has already failed with 2.
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* text = value();
            if (!text) return Fail("--frames needs a number");
            const std::string_view s(text);
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), options.frames);
            // from_chars stops at the first character that does not fit, so the end pointer is
            // compared as well: "12x" parses as 12 but is refused. Numbers too large for a long
            // set ec. A typed -1 is refused too, which keeps the negative value free to mean that
            // no count was given.
            if (ec != std::errc() || p != s.data() + s.size() || options.frames < 0)
                return Fail("--frames needs a whole number of 0 or more, not \"" + std::string(s) + "\"");
        } else if (arg == "--script") {
            const char* text = value();
            if (!text || !*text) return Fail("--script needs a file");
            // Only the name is kept here; the file is read once the log file is open, so that the
            // script's problems reach it.
            scriptFile = text;
        } else if (arg == "--screenshot-dir") {
            const char* text = value();
            if (!text || !*text) return Fail("--screenshot-dir needs a folder");
            options.screenshotDir = text;
        } else if (arg == "--window-size") {
            const char* text = value();
            if (!text) return Fail("--window-size needs a size like 540x960");
            if (!WindowSize::Parse(text, options.windowSize))
                return Fail("--window-size needs WIDTHxHEIGHT in pixels (1 to 16384 each), like 540x960, not \"" +
                            std::string(text) + "\"");
        } else if (arg == "--safe-area") {
            const char* text = value();
            if (!text || !ScreenInsets::Parse(text, options.safeAreaInsets))
                return Fail("--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels, like 0,90,0,60, not \"" +
                            std::string(text ? text : "") + "\"");
        } else if (arg == "--save-dir") {
            const char* text = value();
            if (!text || !*text) return Fail("--save-dir needs a folder");
            options.saveDir = text;
        } else if (arg == "--cache-dir") {
            const char* text = value();
            if (!text || !*text) return Fail("--cache-dir needs a folder");
            options.cacheDir = text;
        } else if (arg == "--content-url") {
            const char* text = value();
            // A missing value becomes an empty address, which has none of the three prefixes and
            // fails below, so text is not null when it is stored.
            const std::string_view url = text ? text : "";
            if (!(url.starts_with("file://") || url.starts_with("http://") || url.starts_with("https://")))
                return Fail("--content-url needs a file://, http:// or https:// address");
            options.contentUrl = text;
        } else if (arg == "--scene") {
            const char* text = value();
            if (!text || !*text) return Fail("--scene needs a scene name");
            options.firstScene = text;
        } else if (arg == "--skip-tutorial") {
            options.skipTutorial = true;
        } else if (arg == "--log-file") {
            const char* text = value();
            if (!text) return Fail("--log-file needs a path");
            options.logFile = text;
        } else {
            return Fail("unknown option \"" + std::string(arg) + "\"");
        }
    }
    return std::nullopt;
}

// The script, read whole before anything runs: a broken one stops here with every problem.
std::optional<int> LoadScript(const std::string& file, Options& options) {
    try {
        options.script = Script::Load(file);
    } catch (const ScriptError& e) {
        const std::string problems = e.what();
        // Logs the problems one line at a time. Without a further line break, find returns npos
        // and min turns it into the text's length. For "a\nb" the first round logs "a" and moves
        // to 2, the second logs "b" and moves to 4, past the length of 3, which ends the loop.
        for (std::size_t at = 0; at < problems.size();) {
            const std::size_t end = std::min(problems.find('\n', at), problems.size());
            Log::Error("script: " + problems.substr(at, end - at));
            at = end + 1;
        }
        std::fprintf(stderr, "tanxun: the script cannot run (see above)\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> Options::Parse(int argc, char** argv, Options& options) {
    // Set before the arguments are read, so that --content-url can replace it.
    options.contentUrl = std::string("file://") + TANXUN_PACKED_CONTENT_DIR;
    std::string scriptFile;
    if (std::optional<int> stop = ReadArguments(argc, argv, options, scriptFile)) return stop;
    if (!options.logFile.empty() && !Log::SetLogFile(options.logFile))
        return Fail("cannot open log file \"" + options.logFile + "\"");
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        // With an error code passed in, a failure is reported there instead of thrown as a
        // filesystem error; a folder that already exists is no error.
        std::filesystem::create_directories(options.screenshotDir, error);
        if (error)
            return Fail("cannot make the screenshot folder \"" + options.screenshotDir + "\": " + error.message());
    }
    if (!scriptFile.empty())
        if (std::optional<int> stop = LoadScript(scriptFile, options)) return stop;
    // Must follow the loading of the script, since it tests for one. Such a run has neither a
    // window to close nor a script to finish, so it needs a limit. An explicit --frames 0 is kept.
    if (options.headless && options.frames < 0 && !options.script) options.frames = 600;
    return std::nullopt;
}

}  // namespace tx
