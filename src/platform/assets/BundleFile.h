#pragma once
// One bundle file: a small index followed by the assets' bytes, all integers little-endian.
//
//   offset 0   8 bytes   magic "TXBUNDLE"
//          8   u32       format version (1)
//         12   u32       entry count N
//         16   N entries, in key order:
//                u32 key length, key bytes (UTF-8), u8 kind (0 Template, 1 DataAsset,
//                2 Sprite, 3 AudioClip, 4 Text), u64 offset, u64 size
//              then the data: each asset's bytes; offsets count from the first data byte.
//
// The same entries always give the same bytes. Opening checks the header, the index and that
// every entry lies inside the file, and names the file in every error (std::runtime_error).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/AssetKind.h"

namespace tx {

struct BundleEntry {
    std::string key;
    AssetKind kind = AssetKind::Text;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

class BundleFile {
public:
    static constexpr std::uint32_t kVersion = 1;

    struct Input {
        std::string key;
        AssetKind kind;
        std::vector<std::uint8_t> bytes;
    };
    // The bundle's bytes for these assets (sorted by key here; keys must be unique).
    static std::vector<std::uint8_t> Encode(std::vector<Input> assets);

    // Reads and checks the index of the file at `path`.
    static BundleFile Open(const std::filesystem::path& path);

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<BundleEntry>& Entries() const { return entries_; }
    const BundleEntry* Find(std::string_view key) const;
    // The bytes of one entry, read from the file.
    std::vector<std::uint8_t> Read(const BundleEntry& entry) const;

private:
    std::filesystem::path path_;
    std::uint64_t dataStart_ = 0;
    std::vector<BundleEntry> entries_;
};

}  // namespace tx
