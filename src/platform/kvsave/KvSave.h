#pragma once
// The key-value save library: every key of one store lives in one file (see KvDocument for
// the text, KvFileCipher for the encryption, KvValue for the value types).
//
// Writing one key rewrites the whole file, the new value together with every other key
// already in it, as an atomic exchange:
//   1. write "<file>.tmp", flush it to the disk;
//   2. move the old "<file>" to "<file>.tmp.bak";
//   3. rename "<file>.tmp" to "<file>";
//   4. remove "<file>.tmp.bak";  5. flush the folder.
// A crash at any moment leaves the old or the new content on disk, never a mix.
//
// Reading never destroys data:
//   - a file that cannot be read (damaged, truncated, empty, under another password, not in
//     the expected layout) is moved aside as "<file>.unreadable-YYYYMMDD-HHMMSS[-N]" (UTC)
//     and reported, and the store starts empty;
//   - when "<file>" is missing or unreadable but a readable "<file>.tmp" or "<file>.tmp.bak"
//     was left by an interrupted exchange, the newest of them (by modification time; ".tmp"
//     on a tie, since the exchange always writes it last) is loaded and put back in place of
//     "<file>", with a warning;
//   - a file that cannot even be opened (permissions, I/O error) is left alone, and writes to
//     that store are refused so that it is never overwritten.
// What happened is returned in a KvFileReport with every load.
//
// The decrypted content of each file is cached after its first read, so loading several
// keys costs one decryption; every write replaces the cached content with what it wrote,
// and deleting the file drops it. Not thread-safe: use from the main loop only.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/crypto/Bytes.h"
#include "platform/kvsave/KvDocument.h"
#include "platform/kvsave/KvSaveSettings.h"
#include "platform/kvsave/KvValue.h"

namespace tx {

// Where the content of a load came from.
enum class KvFileSource {
    None,    // no readable file: the store is empty
    Main,    // "<file>" itself
    Temp,    // recovered from "<file>.tmp" of an interrupted exchange
    Backup,  // recovered from "<file>.tmp.bak" of an interrupted exchange
};

struct KvFileReport {
    KvFileSource source = KvFileSource::None;
    std::filesystem::path readFrom;                 // the file the content came from; empty for None
    std::vector<std::filesystem::path> movedAside;  // unreadable files moved aside (new names)
    std::string problem;   // why "<file>" itself was not used; empty when it was read or did not exist
    bool writable = true;  // false: a file could be neither read nor moved aside; writes are refused

    bool Recovered() const { return source == KvFileSource::Temp || source == KvFileSource::Backup; }
};

enum class KvKeyStatus {
    Found,
    Missing,    // the default value was returned
    WrongType,  // the key holds a value of another type; the default was returned, the file is untouched
};

template <KvStorable T>
struct KvLoadResult {
    T value;
    KvKeyStatus status = KvKeyStatus::Missing;
    std::string error;  // for WrongType: the type found
    KvFileReport file;
};

struct KvWriteResult {
    bool ok = true;
    std::string error;  // names the file and the failing step
    explicit operator bool() const { return ok; }
};

// Points of the exchange, reported to the exchange observer right after each has happened.
enum class KvExchangeStep { TempWritten, OldMovedAside, NewInPlace, BackupRemoved, FolderSynced };

class KvSave {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using ExchangeObserver = std::function<void(KvExchangeStep)>;

    KvSave();  // names moved-aside files with the system clock
    explicit KvSave(Clock clock);

    // Loads the value of `key`, or returns `defaultValue` when the file or the key is missing.
    template <KvStorable T>
    KvLoadResult<T> Load(const std::string& key, T defaultValue, const KvSaveSettings& settings) {
        Lookup lookup = Find(key, KvValue::TypeNameOf<T>(), settings);
        return KvLoadResult<T>{lookup.value ? *lookup.value->template As<T>() : std::move(defaultValue), lookup.status,
                               std::move(lookup.error), *lookup.report};
    }

    // Stores `value` under `key` (adding or replacing) and rewrites the file.
    template <KvStorable T>
    KvWriteResult Save(const std::string& key, T value, const KvSaveSettings& settings) {
        return SaveValue(key, KvValue(std::move(value)), settings);
    }

    bool HasKey(const std::string& key, const KvSaveSettings& settings);
    std::vector<std::string> Keys(const KvSaveSettings& settings);
    // Removes `key` and rewrites the file; a missing key writes nothing.
    KvWriteResult DeleteKey(const std::string& key, const KvSaveSettings& settings);
    // Removes the file and what an interrupted exchange left of it (moved-aside files stay).
    KvWriteResult DeleteFile(const KvSaveSettings& settings);

    // Reads the file (or takes the cached content) and reports where it came from. The report
    // is that of the read that filled the cache; after a write of this library it says Main.
    KvFileReport Open(const KvSaveSettings& settings);
    // Forgets every cached file; the next access reads from disk.
    void ClearCache();

    // Called after each step of every exchange (crash tests stop the process there).
    void SetExchangeObserver(ExchangeObserver observer) { exchangeObserver_ = std::move(observer); }

private:
    struct CachedFile {
        bool encrypt = true;
        std::string password;
        KvDocument document;
        KvFileReport report;
    };
    struct Lookup {
        KvKeyStatus status = KvKeyStatus::Missing;
        const KvValue* value = nullptr;
        std::string error;
        const KvFileReport* report = nullptr;
    };

    CachedFile& Cached(const KvSaveSettings& settings);
    CachedFile ReadFromDisk(const KvSaveSettings& settings, const std::filesystem::path& path);
    Lookup Find(const std::string& key, std::string_view typeName, const KvSaveSettings& settings);
    KvWriteResult SaveValue(const std::string& key, KvValue value, const KvSaveSettings& settings);
    KvWriteResult Write(CachedFile& file, KvDocument next, const KvSaveSettings& settings);
    KvWriteResult Exchange(const std::filesystem::path& path, const Bytes& content, bool sync);
    std::filesystem::path AsideName(const std::filesystem::path& path) const;
    void Notify(KvExchangeStep step);

    Clock clock_;
    ExchangeObserver exchangeObserver_;
    std::map<std::filesystem::path, CachedFile> cache_;
};

}  // namespace tx
