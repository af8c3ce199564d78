#pragma once
// Files that appear whole or not at all: written under a temporary name in the same folder,
// flushed to the disk, renamed over the final name, and the folder flushed too.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tx {

class AtomicFile {
public:
    // Writes `bytes` to `path` atomically; throws std::runtime_error naming the file.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // A fresh temporary name next to `path` (`<name>.tmp-<pid>-<n>`).
    static std::filesystem::path TemporaryNameFor(const std::filesystem::path& path);
    // Flushes the written temporary file, renames it to `path` and flushes the folder.
    static void Install(const std::filesystem::path& temporary, const std::filesystem::path& path);
    // True when `name` is one of the temporary names above.
    static bool IsTemporaryName(const std::string& name);
    // A temporary name whose writing process no longer runs (left behind by a crash).
    static bool IsAbandonedTemporary(const std::string& name);
};

}  // namespace tx
