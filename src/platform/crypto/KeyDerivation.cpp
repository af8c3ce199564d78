/*
 * Derives key bytes from a password in two ways: PBKDF2 is handed to OpenSSL, while the extended
 * PBKDF1 is built here from repeated Hash::Sha1 calls. Both check iteration count and length
 * before any hashing.
 */
#include "platform/crypto/KeyDerivation.h"

#include <openssl/evp.h>

#include <climits>
#include <string>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Hash.h"

namespace tx {

Bytes KeyDerivation::Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2 needs at least one iteration, not " + std::to_string(iterations));
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) {
        throw CryptoError("PBKDF2 key length out of range: " + std::to_string(length));
    }
    // Replaces the data pointer of an empty password or salt, which may be null; the length passed
    // is still 0.
    static const unsigned char kEmpty = 0;
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(
            password.empty() ? reinterpret_cast<const char*>(&kEmpty) : reinterpret_cast<const char*>(password.data()),
            static_cast<int>(password.size()), salt.empty() ? &kEmpty : salt.data(), static_cast<int>(salt.size()),
            iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1) {
        throw CryptoError("PBKDF2-HMAC-SHA-1 failed");
    }
    return out;
}

Bytes KeyDerivation::Pbkdf1Sha1Extended(ByteView password, int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF1 needs at least one iteration, not " + std::to_string(iterations));
    if (length == 0 || length > 40) {
        throw CryptoError("PBKDF1 (extended) key length must be 1..40 bytes, not " + std::to_string(length));
    }
    Bytes h(password.begin(), password.end());
    // Starts at 1 because the hash below counts as the last iteration: 100 iterations run this 99
    // times, and 1 leaves h as the raw password.
    for (int i = 1; i < iterations; ++i) h = Hash::Sha1(h);

    Bytes key = Hash::Sha1(h);
    // For length 32, all 20 bytes of the first digest are kept and 12 of the second. The prefix is
    // the character '1' (byte 0x31), and it precedes h, not the first digest.
    if (length > key.size()) {
        Bytes prefixed;
        prefixed.reserve(h.size() + 1);
        prefixed.push_back(static_cast<std::uint8_t>('1'));
        prefixed.insert(prefixed.end(), h.begin(), h.end());
        const Bytes more = Hash::Sha1(prefixed);
        key.insert(key.end(), more.begin(), more.end());
    }
    key.resize(length);
    return key;
}

}  // namespace tx
