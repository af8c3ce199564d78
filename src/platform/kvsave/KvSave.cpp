/*
 * Serves keyed loads and saves from a decoded copy of the whole file. Lookups and edits first go
 * through Cached, which returns the entry in cache_ or has ReadFromDisk build it from the main
 * file or from the remains of an interrupted exchange. An edit changes a copy of the document and
 * hands it to Write, which encodes it, lets Exchange swap the files and puts the copy in the cache
 * once that has succeeded. The report stored beside the document carries the writable flag from
 * the read to later writes, so Write needs an entry that Cached has filled.
 */
#include "platform/kvsave/KvSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/kvsave/KvFileCipher.h"

namespace tx {
namespace fs = std::filesystem;
namespace {

// Larger files are not save files of this game; they are treated as unreadable.
constexpr std::size_t kMaxFileSize = std::size_t{256} << 20;

std::string Quote(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string SystemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Appends to the full name instead of replacing the extension: "save.dat" with ".tmp" gives
// "save.dat.tmp". The result stays in the same folder, which lets rename swap the files in one
// step.
fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// A bare "save.dat" has an empty parent path, which cannot be opened; "." stands for the same
// folder.
fs::path FolderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Renames and removals change the folder's entries, not the file's content, so they need a flush
// of the folder itself to reach the disk. `error` is set when the result is false.
bool SyncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("open folder " + Quote(folder), errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    // errno is read before close, which could overwrite it.
    if (!ok) error = SystemError("flush folder " + Quote(folder), errno);
    ::close(fd);
    return ok;
}

// The kind decides what ReadFromDisk may do: Missing lets it look for leftovers, Unreadable also
// has the file moved aside, NotOpened leaves the file alone. `document` counts for Readable,
// `problem` for Unreadable and NotOpened, and `modified` is used to choose between leftovers.
struct Attempt {
    enum class Kind { Missing, Readable, Unreadable, NotOpened };
    Kind kind = Kind::Missing;
    KvDocument document;
    std::string problem;
    struct timespec modified {};
};

// Reads and decodes one file; never throws.
Attempt TryRead(const fs::path& path, const KvSaveSettings& settings) {
    Attempt attempt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT proves that there is no file. Any other error may hide a good one, which
        // must not be mistaken for an empty store.
        if (errno == ENOENT) return attempt;
        attempt.kind = Attempt::Kind::NotOpened;
        attempt.problem = SystemError("cannot open " + Quote(path), errno);
        return attempt;
    }
    struct stat info {};
    Bytes bytes;
    std::string ioError;
    if (::fstat(fd, &info) != 0) {
        ioError = SystemError("cannot inspect " + Quote(path), errno);
    } else if (!S_ISREG(info.st_mode)) {
        // Handled below like an I/O error, so a folder found under this name is not renamed away.
        ioError = Quote(path) + " is not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > kMaxFileSize) {
        // The kind is set before any decoding, and the test after close returns on it without
        // having read the content.
        attempt.kind = Attempt::Kind::Unreadable;
        attempt.problem = "file of " + std::to_string(info.st_size) + " bytes is too large for a save file";
    } else {
        attempt.modified = info.st_mtim;
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (ioError.empty()) {
            // End of file shows as a read of zero bytes, which needs spare room in the buffer. For
            // a file of 100 bytes the first read fills all 100, the buffer grows to 4196, the next
            // read returns 0, and the resize after the loop trims it back to 100.
            if (done == bytes.size()) bytes.resize(bytes.size() + 4096);  // the file may have grown
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ioError = SystemError("cannot read " + Quote(path), errno);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
            if (done > kMaxFileSize) break;
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (!ioError.empty()) {
        attempt.kind = Attempt::Kind::NotOpened;
        attempt.problem = ioError;
        return attempt;
    }
    if (attempt.kind == Attempt::Kind::Unreadable) return attempt;

    try {
        // Decryption and parsing share one handler: a failure in either makes the file Unreadable.
        const std::string text = settings.encrypt ? KvFileCipher::Open(bytes, settings.password) : ToText(bytes);
        attempt.document = KvDocument::Parse(text);
        attempt.kind = Attempt::Kind::Readable;
    } catch (const std::exception& error) {
        attempt.kind = Attempt::Kind::Unreadable;
        attempt.problem = bytes.empty() ? "the file is empty" : error.what();
    }
    return attempt;
}

// Nanoseconds count only when the seconds are equal: 6 s 0 ns is newer than 5 s 900 ns. Equal
// times give true, which lets ReadFromDisk keep the earlier candidate.
bool NewerOrSame(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec >= b.tv_nsec;
}

// write may take fewer bytes than offered, so the loop goes on from `done`. After a false result
// the caller reads errno, so nothing may come between.
bool WriteAll(int fd, const Bytes& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

KvSave::KvSave() : KvSave([] { return std::chrono::system_clock::now(); }) {}

KvSave::KvSave(Clock clock) : clock_(std::move(clock)) {}

// Runs the observer inside Exchange, before the next step starts.
void KvSave::Notify(KvExchangeStep step) {
    if (exchangeObserver_) exchangeObserver_(step);
}

// Pointers and references obtained from Cached or Find end here.
void KvSave::ClearCache() { cache_.clear(); }

// rename silently replaces an existing target, so a free name is sought first: the stamped name,
// then the same with "-1", "-2" and so on. symlink_status does not follow links, so a dangling
// link also counts as taken.
fs::path KvSave::AsideName(const fs::path& path) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock_());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path base = WithSuffix(path, (std::string(".unreadable-") + stamp).c_str());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(base, ec))) return base;
    for (int n = 1;; ++n) {
        const fs::path candidate = WithSuffix(base, ("-" + std::to_string(n)).c_str());
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

// Both leftovers are read before any file is moved, then unreadable files go aside, and last the
// chosen leftover takes the main name. The encryption settings are stored so that Cached can tell
// whether the entry fits a later call.
KvSave::CachedFile KvSave::ReadFromDisk(const KvSaveSettings& settings, const fs::path& path) {
    CachedFile file;
    file.encrypt = settings.encrypt;
    file.password = settings.password;
    KvFileReport& report = file.report;

    Attempt main = TryRead(path, settings);
    if (main.kind == Attempt::Kind::Readable) {
        file.document = std::move(main.document);
        report.source = KvFileSource::Main;
        report.readFrom = path;
        return file;
    }
    // Leftovers are not tried here: the main file may still hold good data, and putting a leftover
    // back would replace it.
    if (main.kind == Attempt::Kind::NotOpened) {
        report.problem = main.problem;
        report.writable = false;
        Log::Error("save file " + Quote(path) + " could not be read (" + main.problem +
                   "); it is left as it is and this store will not be written");
        return file;
    }
    if (main.kind == Attempt::Kind::Unreadable) report.problem = main.problem;

    // The main file is missing or unreadable: look for what an interrupted exchange left.
    struct Candidate {
        fs::path path;
        KvFileSource source;
        Attempt attempt;
    };
    // The order settles ties, as the first entry wins when times are equal.
    Candidate candidates[] = {
        {WithSuffix(path, ".tmp"), KvFileSource::Temp, {}},
        {WithSuffix(path, ".tmp.bak"), KvFileSource::Backup, {}},
    };
    Candidate* best = nullptr;
    for (Candidate& candidate : candidates) {
        candidate.attempt = TryRead(candidate.path, settings);
        if (candidate.attempt.kind == Attempt::Kind::NotOpened) Log::Warning(candidate.attempt.problem);
        if (candidate.attempt.kind != Attempt::Kind::Readable) continue;
        // With ".tmp" at 10 s and ".tmp.bak" at 12 s, the second replaces the first; at 10 s each,
        // ".tmp" stays.
        if (!best || !NewerOrSame(best->attempt.modified, candidate.attempt.modified)) best = &candidate;
    }

    // Unreadable files go aside under their own timestamped names before anything else is
    // written, so that no later write replaces them.
    auto moveAside = [&](const fs::path& from, const std::string& problem) {
        const fs::path to = AsideName(from);
        if (::rename(from.c_str(), to.c_str()) == 0) {
            report.movedAside.push_back(to);
            Log::Error("save file " + Quote(from) + " could not be read (" + problem + "); moved aside to " +
                       Quote(to));
        } else {
            // The file still has a name that a later exchange would reuse, so Write must refuse
            // this store.
            report.writable = false;
            Log::Error("save file " + Quote(from) + " could not be read (" + problem + ") nor moved aside (" +
                       std::strerror(errno) + "); this store will not be written");
        }
    };
    if (main.kind == Attempt::Kind::Unreadable) moveAside(path, main.problem);
    for (Candidate& candidate : candidates) {
        if (candidate.attempt.kind == Attempt::Kind::Unreadable) moveAside(candidate.path, candidate.attempt.problem);
    }

    if (best) {
        file.document = std::move(best->attempt.document);
        report.source = best->source;
        // Keeps the leftover's name even when the rename below gives it the main name, so the
        // report shows its origin.
        report.readFrom = best->path;
        Log::Warning("save file " + Quote(path) +
                     (main.kind == Attempt::Kind::Missing ? " is missing" : " was unreadable") +
                     "; recovered the content of an interrupted save from " + Quote(best->path));
        // Finish the interrupted exchange: the recovered file becomes the save file again, so
        // that the next write cannot overwrite the only copy of it.
        if (report.writable) {
            std::string error;
            if (::rename(best->path.c_str(), path.c_str()) != 0) {
                Log::Error(
                    SystemError("could not put " + Quote(best->path) + " back in place of " + Quote(path), errno));
            } else if (settings.syncToDisk && !SyncFolder(FolderOf(path), error)) {
                Log::Warning(error);
            }
        }
    }
    return file;
}

// The key is absolute and normalized by text alone, so "saves/../save.dat" and "save.dat" share
// one entry. The returned reference stays valid while other stores are added, as map nodes do not
// move.
KvSave::CachedFile& KvSave::Cached(const KvSaveSettings& settings) {
    std::error_code ec;
    fs::path path = fs::absolute(settings.FilePath(), ec);
    if (ec) path = settings.FilePath();
    path = path.lexically_normal();
    auto it = cache_.find(path);
    // A change of password or encryption mode forces a new read, which replaces the entry for this
    // path.
    if (it != cache_.end() && it->second.encrypt == settings.encrypt && it->second.password == settings.password) {
        return it->second;
    }
    CachedFile file = ReadFromDisk(settings, path);
    return cache_.insert_or_assign(path, std::move(file)).first->second;
}

KvFileReport KvSave::Open(const KvSaveSettings& settings) { return Cached(settings).report; }

KvSave::Lookup KvSave::Find(const std::string& key, std::string_view typeName, const KvSaveSettings& settings) {
    CachedFile& file = Cached(settings);
    Lookup lookup;
    // Set before the early returns, because Load dereferences it whatever the status.
    lookup.report = &file.report;
    const KvDocument::Entry* entry = file.document.Find(key);
    if (!entry) return lookup;
    // An entry without a decoded value is refused even if its type name matches, which keeps the
    // dereference below valid.
    if (entry->typeName != typeName || !entry->value) {
        lookup.status = KvKeyStatus::WrongType;
        lookup.error = "key \"" + key + "\" of save file " + Quote(settings.FilePath()) + " holds a " +
                       entry->typeName + ", not a " + std::string(typeName);
        Log::Error(lookup.error);
        return lookup;
    }
    lookup.status = KvKeyStatus::Found;
    // Points into the cached document, so it must be copied before the next write to this store,
    // as Load does.
    lookup.value = &*entry->value;
    return lookup;
}

// Counts a key of any type, so Load may still answer WrongType for it.
bool KvSave::HasKey(const std::string& key, const KvSaveSettings& settings) {
    return Cached(settings).document.Find(key) != nullptr;
}

std::vector<std::string> KvSave::Keys(const KvSaveSettings& settings) { return Cached(settings).document.Keys(); }

KvWriteResult KvSave::SaveValue(const std::string& key, KvValue value, const KvSaveSettings& settings) {
    CachedFile& file = Cached(settings);
    // Edits a copy, so a failed write leaves the cached document unchanged.
    KvDocument next = file.document;
    next.Set(key, std::move(value));
    return Write(file, std::move(next), settings);
}

KvWriteResult KvSave::DeleteKey(const std::string& key, const KvSaveSettings& settings) {
    CachedFile& file = Cached(settings);
    // The empty result means success, also for a store that refuses writes.
    if (!file.document.Find(key)) return {};
    KvDocument next = file.document;
    next.Remove(key);
    return Write(file, std::move(next), settings);
}

KvWriteResult KvSave::Write(CachedFile& file, KvDocument next, const KvSaveSettings& settings) {
    const fs::path path = settings.FilePath();
    // The flag lives in the cache entry, so the refusal lasts until that entry is dropped or read
    // again.
    if (!file.report.writable) {
        KvWriteResult result{false, "not writing save file " + Quote(path) + ": it could not be read earlier (" +
                                        file.report.problem + ") and would be overwritten"};
        Log::Error(result.error);
        return result;
    }
    Bytes content;
    try {
        // Encoding comes before any work on disk, so an exception here leaves the files untouched.
        const std::string text = next.ToText();
        content = settings.encrypt ? KvFileCipher::Seal(text, settings.password) : ToBytes(text);
    } catch (const std::exception& error) {
        KvWriteResult result{false, "could not encrypt save file " + Quote(path) + ": " + error.what()};
        Log::Error(result.error);
        return result;
    }
    std::error_code ec;
    // An empty folder means the working directory; `ec` then stays clear for the test below.
    if (!settings.folder.empty()) fs::create_directories(settings.folder, ec);
    if (ec) {
        KvWriteResult result{false, "could not create save folder " + Quote(settings.folder) + ": " + ec.message()};
        Log::Error(result.error);
        return result;
    }
    KvWriteResult result = Exchange(path, content, settings.syncToDisk);
    if (!result) {
        Log::Error(result.error);
        return result;
    }
    file.document = std::move(next);
    // A fresh report drops earlier news of recovery and moved files.
    file.report = KvFileReport{};
    file.report.source = KvFileSource::Main;
    file.report.readFrom = path;
    return result;
}

// Between the two renames nothing has the main name, but ".tmp" holds the full new content and
// ".tmp.bak" the old one, if there was any. ReadFromDisk looks for exactly these names, so both
// places must change together.
KvWriteResult KvSave::Exchange(const fs::path& path, const Bytes& content, bool sync) {
    const fs::path temp = WithSuffix(path, ".tmp");
    const fs::path backup = WithSuffix(path, ".tmp.bak");

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return {false, SystemError("could not create " + Quote(temp), errno)};
    const bool written = WriteAll(fd, content);
    int error = written ? 0 : errno;
    // The content must be on disk before the rename, or a power loss could leave the main name on
    // an incomplete file.
    if (written && sync && ::fsync(fd) != 0) error = errno;
    // close can report a late write error; an earlier error takes precedence.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (!written || error != 0) {
        ::unlink(temp.c_str());
        return {false, SystemError("could not write " + Quote(temp), error != 0 ? error : EIO)};
    }
    Notify(KvExchangeStep::TempWritten);

    bool movedOld = false;
    if (::rename(path.c_str(), backup.c_str()) == 0) {
        // ENOENT is the normal case of a first save, with nothing to keep.
        movedOld = true;
    } else if (errno != ENOENT) {
        error = errno;
        ::unlink(temp.c_str());
        return {false, SystemError("could not move " + Quote(path) + " to " + Quote(backup), error)};
    }
    Notify(KvExchangeStep::OldMovedAside);

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        // Without `movedOld`, a backup from an earlier exchange could be put back as if it were
        // the file just moved.
        if (movedOld) ::rename(backup.c_str(), path.c_str());
        return {false, SystemError("could not rename " + Quote(temp) + " to " + Quote(path), error)};
    }
    Notify(KvExchangeStep::NewInPlace);

    // The new content is already in place, so a failure here is just a warning; the next
    // exchange's rename replaces the backup.
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
        Log::Warning(SystemError("could not remove " + Quote(backup), errno));
    }
    Notify(KvExchangeStep::BackupRemoved);

    std::string folderError;
    if (sync && !SyncFolder(FolderOf(path), folderError)) Log::Warning(folderError);
    // Reported even when `sync` is off or the flush failed.
    Notify(KvExchangeStep::FolderSynced);
    return {};
}

KvWriteResult KvSave::DeleteFile(const KvSaveSettings& settings) {
    const fs::path path = settings.FilePath();
    std::error_code ec;
    fs::path key = fs::absolute(path, ec);
    if (ec) key = path;
    // Must form the same key as Cached. Dropping the entry first means that even a partly failed
    // deletion is followed by a new read.
    cache_.erase(key.lexically_normal());

    KvWriteResult result;
    // The main file goes last: if it went first and the process stopped, the next read would
    // recover the deleted store from a leftover. A failure does not end the loop, and the messages
    // are joined.
    for (const fs::path& file : {WithSuffix(path, ".tmp"), WithSuffix(path, ".tmp.bak"), path}) {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            result.ok = false;
            result.error += (result.error.empty() ? "" : "; ") + SystemError("could not remove " + Quote(file), errno);
        }
    }
    std::string folderError;
    // A folder that was never created needs no flush and no warning.
    if (settings.syncToDisk && fs::exists(FolderOf(path), ec) && !SyncFolder(FolderOf(path), folderError)) {
        Log::Warning(folderError);
    }
    if (!result) Log::Error(result.error);
    return result;
}

}  // namespace tx
