/*
 * Encrypts and decrypts a whole save file under a password. The random IV at the front of the file
 * is also the salt of the key, so Open can derive the same key from the file and the password
 * alone.
 */
#include "platform/kvsave/KvFileCipher.h"

#include "platform/crypto/Aes.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/KeyDerivation.h"
#include "platform/crypto/SecureRandom.h"

namespace tx {
namespace {

Bytes FileKey(std::string_view password, ByteView iv) {
    return KeyDerivation::Pbkdf2HmacSha1(ToBytes(password), iv, KvFileCipher::Iterations, KvFileCipher::KeySize);
}

}  // namespace

Bytes KvFileCipher::Seal(std::string_view text, std::string_view password) {
    Bytes file = SecureRandom::Generate(IvSize);
    // At this point the file holds just the IV, which serves as both salt and IV; the cipher text
    // may be appended only afterwards.
    const Bytes cipher = Aes::EncryptCbc(FileKey(password, file), file, ToBytes(text));
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

std::string KvFileCipher::Open(ByteView file, std::string_view password) {
    // Padding makes even an empty text one full block, so the shortest file is 16 + 16 = 32 bytes.
    if (file.size() < IvSize + Aes::BlockSize) {
        throw CryptoError("encrypted save file too short (" + std::to_string(file.size()) + " bytes)");
    }
    const ByteView iv = file.first(IvSize);
    return ToText(Aes::DecryptCbc(FileKey(password, iv), iv, file.subspan(IvSize)));
}

}  // namespace tx
