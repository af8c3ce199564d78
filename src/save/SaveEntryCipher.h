#pragma once
// The per-entry encryption of the save store: AES-256-CBC with PKCS #7 padding, a key
// derived from the entry key (PBKDF1 with SHA-1, 100 rounds, extended to 32 bytes) and a
// vector made of 16 upper-case hex digits of MD5(product name + device model); Base64 text.
// Equal values under the same entry key always give equal texts.
#include <string>
#include <unordered_map>

#include "platform/crypto/Bytes.h"

namespace tx {

class SaveEntryCipher {
public:
    SaveEntryCipher() = default;
    explicit SaveEntryCipher(const std::string& productName, const std::string& deviceModel);

    // Upper-case hex of bytes 4..11 of the MD5 of the text.
    static std::string Md5Vector(const std::string& text);

    // Raise CryptoError for text that is not Base64 or does not decrypt under this key.
    std::string Encrypt(const std::string& plainText, const std::string& passPhrase);
    std::string Decrypt(const std::string& cipherText, const std::string& passPhrase);
    const std::string& Vector() const { return vector_; }

private:
    const Bytes& KeyFor(const std::string& passPhrase);
    std::string vector_;
    std::unordered_map<std::string, Bytes> keys_;
};

}  // namespace tx
