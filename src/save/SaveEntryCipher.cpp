/*
 * Turns entry text into Base64 cipher text and back, with Decrypt undoing the steps of Encrypt in
 * reverse, so a change to one needs its counterpart in the other.
 */
#include "save/SaveEntryCipher.h"

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hash.h"
#include "platform/crypto/KeyDerivation.h"

namespace tx {

SaveEntryCipher::SaveEntryCipher(const std::string& productName, const std::string& deviceModel)
    : vector_(Md5Vector(productName + deviceModel)) {}

std::string SaveEntryCipher::Md5Vector(const std::string& text) {
    const Bytes digest = Hash::Md5(ToBytes(text));
    // Eight digest bytes give 16 hex characters, which fill the 16-byte AES block as text.
    return ToHex(ByteView(digest).subspan(4, 8), true);
}

const Bytes& SaveEntryCipher::KeyFor(const std::string& passPhrase) {
    auto it = keys_.find(passPhrase);
    // Derives a key once per pass phrase; references into the map survive later insertions.
    if (it == keys_.end())
        it = keys_.emplace(passPhrase, KeyDerivation::Pbkdf1Sha1Extended(ToBytes(passPhrase), 100, 32)).first;
    return it->second;
}

std::string SaveEntryCipher::Encrypt(const std::string& plainText, const std::string& passPhrase) {
    return Base64::Encode(Aes::EncryptCbc(KeyFor(passPhrase), ToBytes(vector_), ToBytes(plainText)));
}

std::string SaveEntryCipher::Decrypt(const std::string& cipherText, const std::string& passPhrase) {
    return ToText(Aes::DecryptCbc(KeyFor(passPhrase), ToBytes(vector_), Base64::Decode(cipherText)));
}

}  // namespace tx
