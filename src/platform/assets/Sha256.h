#pragma once
// SHA-256 over data that arrives in pieces (downloads, files).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace tx {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::span<const std::uint8_t> data);
    // The digest as 64 lower-case hexadecimal digits; the hasher starts over afterwards.
    std::string FinishHex();

    static std::string HexOf(std::span<const std::uint8_t> data);
    // The digest of a whole file; throws std::runtime_error naming the file.
    static std::string HexOfFile(const std::filesystem::path& path);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace tx
