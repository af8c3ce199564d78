#pragma once
// Key derivation from pass phrases.
#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace tx {

class KeyDerivation {
public:
    // PBKDF2 with HMAC-SHA-1 (RFC 8018): `length` bytes from password, salt and iteration count.
    static Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

    // PBKDF1 with SHA-1 and no salt, extended past the 20 bytes of one digest:
    //   H        = SHA-1 applied (iterations - 1) times in a row to the password bytes
    //   bytes  0..19 = SHA-1(H)                       (the plain PBKDF1 result)
    //   bytes 20..39 = SHA-1(ASCII "1" followed by H)
    // and the first `length` bytes of that are returned. The save store's entry key is
    // Pbkdf1Sha1Extended(id, 100, 32). `length` must be 1..40 and `iterations` at least 1.
    static Bytes Pbkdf1Sha1Extended(ByteView password, int iterations, std::size_t length);
};

}  // namespace tx
