/*
 * Checks a web address and starts a program to open it, without waiting for that program to end.
 * Open runs Check first, and only an address with no objection reaches the launcher: the one set
 * for tests, or else Spawn. Spawn records the child's process id in g_children, and ReapChildren
 * collects finished children from there, called both by the next Spawn and by a repeating engine
 * timer. The launcher and the child list are shared by all calls and used without a lock, so calls
 * belong on one thread.
 */
#include "platform/device/AddressOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace tx {

namespace {

AddressOpener::Launcher g_launcher;
bool g_resetRegistered = false;
std::vector<pid_t> g_children;  // started, not reaped yet

void RegisterReset() {
    if (g_resetRegistered) return;
    g_resetRegistered = true;
    Engine::AddStaticReset([] { g_launcher = nullptr; });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsUrlCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    // strchr also finds the terminating zero of the list, so a zero byte has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// The address for a log line: control and non-ASCII bytes as \xNN, at most 200 characters.
std::string Printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > 200) out += "…";
    return out;
}

}  // namespace

std::string AddressOpener::Check(std::string_view url) {
    if (url.empty()) return "the address is empty";
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else
        return "only http and https addresses are opened";
    for (std::size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c == ' ') return "it holds a space (at " + std::to_string(i) + ")";
        if (c < 0x20 || c == 0x7f) return "it holds a control character (at " + std::to_string(i) + ")";
        if (c >= 0x80) return "it holds non-ASCII text (at " + std::to_string(i) + "); percent-encode it";
        if (!IsUrlCharacter(c))
            return std::string("it holds '") + static_cast<char>(c) + "' (at " + std::to_string(i) + ")";
        if (c == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                         !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return "a '%' is not followed by two hex digits (at " + std::to_string(i) + ")";
    }
    std::string_view rest = url.substr(schemeEnd);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host follows the last '@' of the authority: "u@h:80" leaves "h:80", while ":80" alone
    // has no host name.
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') return "it names no host";
    return {};
}

bool AddressOpener::Open(std::string_view url) {
    std::string why = Check(url);
    if (!why.empty()) {
        Log::Error("address not opened: \"" + Printable(url) + "\": " + why);
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    std::string error;
    bool started = g_launcher ? g_launcher(argv, error) : Spawn(argv, error);
    if (!started) {
        Log::Error("address not opened: \"" + Printable(url) + "\": " + error);
        return false;
    }
    Log::Info("opening \"" + Printable(url) + "\" in the browser");
    return true;
}

void AddressOpener::SetLauncherForTesting(Launcher launcher) {
    RegisterReset();
    g_launcher = std::move(launcher);
}

bool AddressOpener::Spawn(const std::vector<std::string>& argv, std::string& error) {
    // Collects earlier children first, which also covers runs without an engine, where no timer is
    // set.
    ReapChildren();
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the call, and the list has to end with a null
    // pointer.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (rc != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    g_children.push_back(pid);
    // xdg-open returns quickly; collect it from the frame loop so it leaves no zombie.
    if (Engine* engine = Engine::TryCurrent()) {
        // The timer's id is known only after Every returns, yet the callback needs it to cancel
        // itself; the shared pointer lets both see the same id.
        auto id = std::make_shared<CallbackId>(0);
        *id = engine->Every(
            1.0,
            [id] {
                ReapChildren();
                if (g_children.empty())
                    if (Engine* current = Engine::TryCurrent()) current->Cancel(*id);
            },
            TimeKind::Real);
    }
    return true;
}

void AddressOpener::ReapChildren() {
    std::erase_if(g_children, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // WNOHANG makes waitpid return 0 for a child still running, which stays listed. ECHILD
        // means there is no such child left to wait for, so its entry is dropped too.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace tx
