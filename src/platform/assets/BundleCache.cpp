/*
 * Keeps downloaded bundles in one folder and answers from the names and sizes found there, with no
 * index of its own. As the hash is part of the name, a new version gets its own path beside the
 * old one. Download streams into a temporary file, hashing as it writes, and installs it only when
 * size and digest agree. Old versions are deleted last, so a failed download leaves them in place.
 */
#include "platform/assets/BundleCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/assets/AtomicFile.h"
#include "platform/assets/Sha256.h"
#include "platform/assets/UrlFetcher.h"

namespace tx {

namespace fs = std::filesystem;

fs::path BundleCache::PathFor(const CatalogueBundle& bundle) const {
    return folder_ / (bundle.file + "." + bundle.sha256);
}

// A missing file or a file system error counts as not cached instead of throwing. The content is
// not read here; Download compared its hash before giving the file this name.
bool BundleCache::Has(const CatalogueBundle& bundle) const {
    std::error_code error;
    const fs::path path = PathFor(bundle);
    return fs::is_regular_file(path, error) && static_cast<std::int64_t>(fs::file_size(path, error)) == bundle.size &&
           !error;
}

std::vector<std::string> BundleCache::Download(const CatalogueBundle& bundle, const std::string& url,
                                               const std::function<void(std::uint64_t)>& onBytes,
                                               const std::atomic<bool>* cancel) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw std::runtime_error("cannot make the cache folder " + folder_.string() + ": " + error.message());
    const fs::path target = PathFor(bundle);
    const fs::path temporary = AtomicFile::TemporaryNameFor(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + temporary.string() + ": " + std::strerror(errno));
    // Runs on every way out, exceptions included: closes the descriptor if it is still open and
    // deletes the temporary file unless keep was set. It refers to `temporary`, which is declared
    // earlier and so outlives it.
    struct Cleanup {
        int fd;
        const fs::path& path;
        bool keep = false;
        ~Cleanup() {
            if (fd >= 0) ::close(fd);
            if (!keep) ::unlink(path.c_str());
        }
    } cleanup{fd, temporary};

    Sha256 hasher;
    std::uint64_t received = 0;
    const auto expected = static_cast<std::uint64_t>(bundle.size);
    UrlFetcher::Fetch(
        url,
        [&](std::span<const std::uint8_t> piece) {
            // Tested before anything is written, so received never passes expected and the
            // subtraction cannot wrap. With 900 of 1000 bytes received, a piece of 101 is refused.
            if (piece.size() > expected - received)
                throw std::runtime_error("the server sent more than the catalogue's " + std::to_string(expected) +
                                         " bytes");
            std::size_t done = 0;
            while (done < piece.size()) {
                // A write may take only part of the piece; the next one goes on from `done`. An
                // interrupted write took nothing and is simply repeated.
                const ssize_t n = ::write(cleanup.fd, piece.data() + done, piece.size() - done);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    throw std::runtime_error("cannot write " + temporary.string() + ": " + std::strerror(errno));
                }
                done += static_cast<std::size_t>(n);
            }
            hasher.Update(piece);
            received += piece.size();
            if (onBytes) onBytes(piece.size());
        },
        cancel);
    // Too many bytes were refused above, so this catches a transfer that ended early.
    if (received != expected)
        throw std::runtime_error("received " + std::to_string(received) + " of the catalogue's " +
                                 std::to_string(expected) + " bytes");
    const std::string digest = hasher.FinishHex();
    // A plain text comparison, so the catalogue's digest has to use the same letter case as
    // FinishHex.
    if (digest != bundle.sha256)
        throw std::runtime_error("SHA-256 mismatch: the catalogue says " + bundle.sha256 + ", the download is " +
                                 digest);
    // Taken out of the cleanup first, so the descriptor is not closed twice even when close
    // reports an error. The temporary file is still deleted in that case, since keep is not set
    // yet.
    const int closing = cleanup.fd;
    cleanup.fd = -1;
    if (::close(closing) != 0)
        throw std::runtime_error("cannot close " + temporary.string() + ": " + std::strerror(errno));
    AtomicFile::Install(temporary, target);
    cleanup.keep = true;
    return RemoveOtherVersions(bundle);
}

// Failures to list or delete do not throw: the new bundle is already installed, and a file that
// stays is just left out of the returned names.
std::vector<std::string> BundleCache::RemoveOtherVersions(const CatalogueBundle& bundle) const {
    std::vector<std::string> removed;
    std::error_code error;
    const std::string prefix = bundle.file + ".";
    const std::string keep = PathFor(bundle).filename().string();
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The exact length keeps other files out. For "ui.bundle" the prefix has 10 characters, so
        // only names of 74 qualify; a temporary name adds a suffix to that and is passed over,
        // which spares a download still being written.
        if (name == keep || name.size() != prefix.size() + 64 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!Catalogue::IsSha256Hex(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (!removeError) removed.push_back(name);
    }
    return removed;
}

// Temporary files of running processes stay, as they may still be written to. A cache folder that
// does not exist yet gives an empty list.
std::vector<std::string> BundleCache::RemoveLeftovers() const {
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!AtomicFile::IsAbandonedTemporary(name)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (!removeError) removed.push_back(name);
    }
    return removed;
}

}  // namespace tx
