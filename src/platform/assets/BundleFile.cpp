/*
 * Writes and reads one container format: magic, version and entry count, then an index sorted by
 * key, then the assets' bytes back to back. Encode builds the whole file in memory. Open reads and
 * checks the index alone, after which Find searches it and Read fetches one asset's bytes from
 * disk. Offsets count from the end of the index, so Open has to record where that is before
 * anything can be read.
 */
#include "platform/assets/BundleFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tx {
namespace {

constexpr char kMagic[8] = {'T', 'X', 'B', 'U', 'N', 'D', 'L', 'E'};
// Encode and Open share this limit; in Open it also bounds the memory a damaged length could ask
// for.
constexpr std::uint32_t kMaxKeyLength = 4096;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
// Reader::U32 is the counterpart, and the two must change together.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads forward through the file and counts the position itself, so a short file is reported by
// the part it ends in. It holds references to the stream and the path, which must outlive it.
class Reader {
public:
    Reader(std::ifstream& in, const std::filesystem::path& path, std::uint64_t fileSize)
        : in_(in), path_(path), fileSize_(fileSize) {}

    void Take(void* out, std::uint64_t count, const char* what) {
        // position_ never passes fileSize_, so the subtraction cannot wrap, whereas adding a huge
        // count to the position could.
        if (count > fileSize_ - position_) Fail(std::string("the file ends inside the ") + what);
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        if (!in_) Fail(std::string("cannot read the ") + what);
        position_ += count;
    }
    std::uint32_t U32(const char* what) {
        std::uint8_t b[4];
        Take(b, 4, what);
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::uint64_t U64(const char* what) {
        std::uint8_t b[8];
        Take(b, 8, what);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = v << 8 | b[i];
        return v;
    }
    std::uint64_t Position() const { return position_; }
    std::uint64_t FileSize() const { return fileSize_; }
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("bundle " + path_.string() + ": " + why);
    }

private:
    std::ifstream& in_;
    const std::filesystem::path& path_;
    std::uint64_t fileSize_;
    std::uint64_t position_ = 0;
};

}  // namespace

// Takes the assets by value because it sorts them. Sorting puts equal keys side by side, so
// comparing neighbours finds every duplicate.
std::vector<std::uint8_t> BundleFile::Encode(std::vector<Input> assets) {
    std::sort(assets.begin(), assets.end(), [](const Input& a, const Input& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < assets.size(); ++i)
        if (assets[i].key == assets[i - 1].key)
            throw std::invalid_argument("bundle: key \"" + assets[i].key + "\" twice");
    std::vector<std::uint8_t> out(kMagic, kMagic + sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(assets.size()));
    // Assets "a" with 3 bytes and "b" with 5 get offsets 0 and 3. The header takes 16 bytes and
    // each entry 4 + 1 + 1 + 8 + 8 = 22, so the data starts at byte 60 and the file is 68 bytes
    // long.
    std::uint64_t offset = 0;
    for (const Input& asset : assets) {
        if (asset.key.size() > kMaxKeyLength)
            throw std::invalid_argument("bundle: key \"" + asset.key + "\" is too long");
        PutU32(out, static_cast<std::uint32_t>(asset.key.size()));
        out.insert(out.end(), asset.key.begin(), asset.key.end());
        out.push_back(static_cast<std::uint8_t>(asset.kind));
        PutU64(out, offset);
        PutU64(out, asset.bytes.size());
        offset += asset.bytes.size();
    }
    // Must run in the same order as the index loop, as the offsets were summed in that order.
    for (const Input& asset : assets) out.insert(out.end(), asset.bytes.begin(), asset.bytes.end());
    return out;
}

// Throws on the first thing that does not fit, so a returned bundle has a sorted index whose
// entries all lie inside the file as it was then. The assets' bytes are not read.
BundleFile BundleFile::Open(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error("bundle " + path.string() + ": " + error.message());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("bundle " + path.string() + ": cannot open the file");
    Reader reader(in, path, size);

    char magic[sizeof kMagic];
    reader.Take(magic, sizeof magic, "header");
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) reader.Fail("not a bundle file (wrong magic)");
    const std::uint32_t version = reader.U32("header");
    if (version != kVersion)
        reader.Fail("format version " + std::to_string(version) + " is not supported (this build reads version " +
                    std::to_string(kVersion) + ")");
    const std::uint32_t count = reader.U32("header");
    // Each entry takes at least 21 bytes: a count beyond what the file can hold is damage.
    if (count > (size - reader.Position()) / 21)
        reader.Fail("the entry count " + std::to_string(count) + " does not fit the file");

    BundleFile bundle;
    bundle.path_ = path;
    // Comes after the count was checked against the file size, so a damaged count cannot reserve a
    // huge amount.
    bundle.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        const std::uint32_t keyLength = reader.U32("index");
        if (keyLength == 0 || keyLength > kMaxKeyLength)
            reader.Fail("index entry " + std::to_string(i) + " has a bad key length");
        entry.key.resize(keyLength);
        reader.Take(entry.key.data(), keyLength, "index");
        std::uint8_t kind = 0;
        reader.Take(&kind, 1, "index");
        // Relies on Text being the highest kind; one numbered above it would be refused here.
        if (kind > static_cast<std::uint8_t>(AssetKind::Text))
            reader.Fail("entry \"" + entry.key + "\" has an unknown kind");
        entry.kind = static_cast<AssetKind>(kind);
        entry.offset = reader.U64("index");
        entry.size = reader.U64("index");
        bundle.entries_.push_back(std::move(entry));
    }
    // The ranges can only be checked now, since the data begins where the last index entry ends.
    bundle.dataStart_ = reader.Position();
    const std::uint64_t dataSize = size - bundle.dataStart_;
    for (std::size_t i = 0; i < bundle.entries_.size(); ++i) {
        const BundleEntry& entry = bundle.entries_[i];
        // Two steps, because offset + size could overflow. With 100 data bytes, offset 90 and size
        // 20, the first test passes and the second fails, as 20 is more than the 10 left.
        if (entry.offset > dataSize || entry.size > dataSize - entry.offset)
            reader.Fail("entry \"" + entry.key + "\" lies outside the file");
        // Strictly rising keys are what the binary search in Find depends on; this also refuses a
        // key that appears twice.
        if (i > 0 && !(bundle.entries_[i - 1].key < entry.key)) reader.Fail("the index is not in key order");
    }
    return bundle;
}

// Returns null for an unknown key. The pointer leads into this bundle's own index, so it must not
// be used after the bundle is gone.
const BundleEntry* BundleFile::Find(std::string_view key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const BundleEntry& e, std::string_view k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? &*it : nullptr;
}

// The entry must come from this bundle, since its range was checked against this file only. Each
// call opens its own stream, so calls share no read position. If the file has become shorter since
// Open, the read fails and throws instead of returning part of the asset.
std::vector<std::uint8_t> BundleFile::Read(const BundleEntry& entry) const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("bundle " + path_.string() + ": cannot open the file");
    std::vector<std::uint8_t> bytes(entry.size);
    in.seekg(static_cast<std::streamoff>(dataStart_ + entry.offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw std::runtime_error("bundle " + path_.string() + ": cannot read \"" + entry.key + "\"");
    return bytes;
}

}  // namespace tx
