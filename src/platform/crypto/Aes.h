#pragma once
// AES (128-bit block) with PKCS #7 padding, in CBC or ECB mode. Keys of 16, 24 or 32 bytes
// select AES-128/192/256. Bad key or vector lengths, and cipher text that does not decrypt
// to validly padded data (wrong key, damaged or truncated text), raise CryptoError.
#include "platform/crypto/Bytes.h"

namespace tx {

class Aes {
public:
    static constexpr std::size_t BlockSize = 16;

    static Bytes EncryptCbc(ByteView key, ByteView iv, ByteView plain);
    static Bytes DecryptCbc(ByteView key, ByteView iv, ByteView cipher);
    static Bytes EncryptEcb(ByteView key, ByteView plain);
    static Bytes DecryptEcb(ByteView key, ByteView cipher);
};

}  // namespace tx
