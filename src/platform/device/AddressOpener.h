#pragma once
// Opens a web address in the system's browser.
//
// Only http:// and https:// addresses with a host are opened, and only when every character
// is one a URL may hold as written (letters, digits, -._~:/?#[]@!$&'()*+,;=, and %
// followed by two hex digits): no spaces, control characters, quotes, backslashes or
// unencoded non-ASCII text. Anything else is refused with a logged error naming it.
// The address is handed to `xdg-open` as one argument of an argument vector (posix_spawnp,
// never a shell); the child is reaped without blocking the main loop. Tests replace the
// launcher so that nothing is ever opened.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class AddressOpener {
public:
    // Starts a program with this argument vector (argv[0] is the program); returns false and
    // sets `error` when it could not.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    // True when the browser was asked to open `url`.
    static bool Open(std::string_view url);
    // Empty when `url` may be opened, else why not.
    static std::string Check(std::string_view url);

    // Replaces the launcher (null restores xdg-open). Reset when an engine shuts down.
    static void SetLauncherForTesting(Launcher launcher);

private:
    static bool Spawn(const std::vector<std::string>& argv, std::string& error);
    static void ReapChildren();
};

}  // namespace tx
