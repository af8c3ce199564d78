#pragma once
// Whole-file encryption of the save file:
//   file = IV (16 random bytes, fresh for every write) || AES-128-CBC(text), PKCS #7 padding
//   key  = PBKDF2-HMAC-SHA-1(UTF-8 password, salt = IV, 100 iterations, 16 bytes)
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace tx {

class KvFileCipher {
public:
    static constexpr int Iterations = 100;
    static constexpr std::size_t KeySize = 16;
    static constexpr std::size_t IvSize = 16;

    static Bytes Seal(std::string_view text, std::string_view password);
    // Raises CryptoError for a file that is too short, damaged, or under another password.
    static std::string Open(ByteView file, std::string_view password);
};

}  // namespace tx
