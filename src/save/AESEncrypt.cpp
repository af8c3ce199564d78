/*
 * Wraps AES-ECB for text: encryption ends in Base64 and decryption begins by undoing it, with no
 * state kept between calls.
 */
#include "save/AESEncrypt.h"

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace tx {

std::string AESEncrypt::Encrypt(const std::string& toEncrypt, const std::string& key) {
    return Base64::Encode(Aes::EncryptEcb(ToBytes(key), ToBytes(toEncrypt)));
}

std::string AESEncrypt::Decrypt(const std::string& toDecrypt, const std::string& key) {
    return ToText(Aes::DecryptEcb(ToBytes(key), Base64::Decode(toDecrypt)));
}

}  // namespace tx
