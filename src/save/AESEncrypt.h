#pragma once
// AES in ECB mode with PKCS #7 padding under a key given as text (its UTF-8 bytes, which must
// be 16, 24 or 32 long); cipher text as Base64. Raises CryptoError for a bad key or cipher text.
#include <string>

namespace tx {

class AESEncrypt {
public:
    static std::string Encrypt(const std::string& toEncrypt, const std::string& key);
    static std::string Decrypt(const std::string& toDecrypt, const std::string& key);
};

}  // namespace tx
