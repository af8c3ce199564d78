/*
 * Computes digests and HMAC-SHA-1 over complete buffers with OpenSSL. The three plain digests
 * share Digest and differ in the algorithm and the name used in its error, while HmacSha1 makes a
 * single library call. Each call stands alone, and a library failure becomes a CryptoError.
 */
#include "platform/crypto/Hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace tx {
namespace {

Bytes Digest(const EVP_MD* md, ByteView data, const char* name) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int length = 0;
    // The order matters: the context is checked before use, then init, update and final run in
    // turn, and the first failure stops the chain.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &length) != 1) {
        throw CryptoError(std::string(name) + " digest failed");
    }
    out.resize(length);
    return out;
}

}  // namespace

Bytes Hash::Md5(ByteView data) { return Digest(EVP_md5(), data, "MD5"); }
Bytes Hash::Sha1(ByteView data) { return Digest(EVP_sha1(), data, "SHA-1"); }
Bytes Hash::Sha256(ByteView data) { return Digest(EVP_sha256(), data, "SHA-256"); }

Bytes Hash::HmacSha1(ByteView key, ByteView data) {
    // The buffer has room for the largest digest OpenSSL offers; the length it reports then cuts
    // the result to SHA-1's 20 bytes.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // An empty key or message is valid; hand the library a non-null pointer for it.
    static const unsigned char kEmpty = 0;
    if (HMAC(EVP_sha1(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()),
             data.empty() ? &kEmpty : data.data(), data.size(), out.data(), &length) == nullptr) {
        throw CryptoError("HMAC-SHA-1 failed");
    }
    out.resize(length);
    return out;
}

}  // namespace tx
