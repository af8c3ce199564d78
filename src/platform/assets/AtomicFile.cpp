/*
 * Replaces a file's contents with POSIX calls, going through a second file and a rename. Write
 * fills the temporary file itself and hands it to Install; a caller that fills its own, as
 * BundleCache does, calls Install directly. The process id inside each temporary name later tells
 * a crashed writer's file from one still in use.
 */
#include "platform/assets/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tx {
namespace {

// Atomic, so two threads writing the same path get different names; the process id keeps processes
// apart.
std::atomic<std::uint64_t> g_counter{0};

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
    throw std::runtime_error(path.string() + ": " + what + ": " + std::strerror(errno));
}

// Reopens the path by name, so the writer may already have closed its descriptor. A failed fsync
// throws for a file but is ignored for a folder.
void SyncPath(const std::filesystem::path& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) Fail(path, "cannot open to flush");
    const int result = ::fsync(fd);
    ::close(fd);
    if (result != 0 && !directory) Fail(path, "cannot flush");
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryNameFor(const std::filesystem::path& path) {
    return path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++g_counter);
}

bool AtomicFile::IsTemporaryName(const std::string& name) { return name.find(".tmp-") != std::string::npos; }

bool AtomicFile::IsAbandonedTemporary(const std::string& name) {
    // The last marker counts, since the final name may contain one too. In "a.tmp-412-3" the
    // digits run from index 6 up to the dash at 9, giving pid 412.
    const std::size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) return false;
    const std::size_t dash = name.find('-', at + 5);
    if (dash == std::string::npos || dash == at + 5) return false;
    long long pid = 0;
    for (std::size_t i = at + 5; i < dash; ++i) {
        // The cap is tested before the multiplication, so a long run of digits cannot overflow
        // pid.
        if (name[i] < '0' || name[i] > '9' || pid > 100000000000LL) return false;
        pid = pid * 10 + (name[i] - '0');
    }
    if (pid == ::getpid()) return false;
    if (pid <= 0 || pid > INT32_MAX) return true;  // no process can have written it
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means it does, so
    // only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = TemporaryNameFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(temporary, "cannot create");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            // Fail reads errno, which close and unlink may have changed.
            errno = saved;
            Fail(temporary, "cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        Fail(temporary, "cannot close");
    }
    try {
        Install(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void AtomicFile::Install(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    SyncPath(temporary, false);
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail(path, "cannot rename into place");
    // A bare file name has an empty parent path, which open would refuse.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    SyncPath(folder, true);
}

}  // namespace tx
