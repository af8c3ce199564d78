/*
 * Wraps OpenSSL's digest interface as a hasher that is fed in pieces and gives its result as text.
 * The constructor starts a run, Update adds to it, and FinishHex ends it and starts the next; the
 * static helpers each use a hasher of their own.
 */
#include "platform/assets/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace tx {

struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
    ~Context() { EVP_MD_CTX_free(md); }
    void Start() {
        if (EVP_DigestInit_ex(md, EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256: cannot start");
    }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    context_->md = EVP_MD_CTX_new();
    if (!context_->md) throw std::runtime_error("SHA-256: out of memory");
    context_->Start();
}

// Defined here because unique_ptr needs the complete Context to delete it.
Sha256::~Sha256() = default;

void Sha256::Update(std::span<const std::uint8_t> data) {
    if (data.empty()) return;
    if (EVP_DigestUpdate(context_->md, data.data(), data.size()) != 1)
        throw std::runtime_error("SHA-256: update failed");
}

std::string Sha256::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->md, digest, &length) != 1) throw std::runtime_error("SHA-256: finish failed");
    // A finished OpenSSL context takes no more data until it is initialised again.
    context_->Start();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0xA5 becomes "a5".
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0F]);
    }
    return hex;
}

std::string Sha256::HexOf(std::span<const std::uint8_t> data) {
    Sha256 hasher;
    hasher.Update(data);
    return hasher.FinishHex();
}

std::string Sha256::HexOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot open the file");
    Sha256 hasher;
    std::vector<std::uint8_t> buffer(1 << 16);
    while (in) {
        in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        // The last read usually falls short and ends the loop, yet its bytes still count: 100000
        // bytes arrive as 65536 and then 34464.
        const auto got = in.gcount();
        if (got > 0) hasher.Update(std::span(buffer.data(), static_cast<std::size_t>(got)));
    }
    // Reaching the end sets the fail bit as well, so only bad() tells a real read error.
    if (in.bad()) throw std::runtime_error(path.string() + ": read error");
    return hasher.FinishHex();
}

}  // namespace tx
