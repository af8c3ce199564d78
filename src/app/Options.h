#pragma once
// The command line of tanxun, read into one record before anything starts.
//
// Parse() also does what the options ask for at once: it opens the log file, makes the
// screenshot folder and reads the script whole (a broken script is reported with every
// problem). It returns the exit status when the program ends there: 0 after --help, 2 for an
// unknown option or a bad value (one line on stderr, "tanxun: ... (see --help)"), or a script
// that cannot run.
#include <optional>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/Script.h"
#include "platform/render/Screen.h"

namespace tx {

struct Options {
    bool headless = false;
    // Frames to run; -1: until the window closes or the script is done (headless without a
    // script: 600).
    long frames = -1;
    WindowSize windowSize;
    // The screen's unsafe edges (--safe-area; none by default).
    ScreenInsets safeAreaInsets;
    std::string logFile;
    std::string saveDir;
    std::string cacheDir;
    std::string screenshotDir;
    std::string firstScene;
    std::string contentUrl;     // default: the build's packed content
    bool skipTutorial = false;  // no first-play guidance
    std::optional<Script> script;

    static std::optional<int> Parse(int argc, char** argv, Options& options);
};

}  // namespace tx
