/*
 * Encrypts and decrypts whole buffers with AES through OpenSSL's EVP interface. The public methods
 * only choose mode and direction and hand over to Run, which picks the cipher by key length,
 * checks the sizes, and then does set-up, update and final in that order. Each call makes its own
 * context, so no cipher state carries over between calls.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace tx {
namespace {

enum class Mode { Cbc, Ecb };

const EVP_CIPHER* CipherFor(Mode mode, std::size_t keySize) {
    switch (keySize) {
        case 16: return mode == Mode::Cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24: return mode == Mode::Cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32: return mode == Mode::Cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default: throw CryptoError("AES key must be 16, 24 or 32 bytes long, not " + std::to_string(keySize));
    }
}

Bytes Run(Mode mode, bool encrypt, ByteView key, ByteView iv, ByteView input) {
    const EVP_CIPHER* cipher = CipherFor(mode, key.size());
    if (mode == Mode::Cbc && iv.size() != Aes::BlockSize) {
        throw CryptoError("AES-CBC initialisation vector must be 16 bytes long, not " + std::to_string(iv.size()));
    }
    // Padding adds 1 to 16 bytes, so even an empty plain text encrypts to one full block; an empty
    // or uneven cipher text cannot be valid.
    if (!encrypt && (input.empty() || input.size() % Aes::BlockSize != 0)) {
        throw CryptoError("AES cipher text must be a non-zero multiple of 16 bytes, not " +
                          std::to_string(input.size()) + " (truncated or damaged)");
    }
    // EVP counts lengths in int; the two spare blocks keep the padded output, up to one block
    // longer than the input, within that range.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 2 * Aes::BlockSize) {
        throw CryptoError("AES input too large: " + std::to_string(input.size()) + " bytes");
    }
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), mode == Mode::Cbc ? iv.data() : nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1) {
        throw CryptoError("AES set-up failed");
    }
    // Room for the padding: 16 bytes of plain text become 32, while 5 become 16 and the excess is
    // cut off below.
    Bytes out(input.size() + Aes::BlockSize);
    int written = 0;
    int finalWritten = 0;
    static const unsigned char kEmpty = 0;
    // An empty view may have a null data pointer, so a real address goes with the zero length.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.empty() ? &kEmpty : input.data(),
                         static_cast<int>(input.size())) != 1) {
        throw CryptoError(encrypt ? "AES encryption failed" : "AES decryption failed");
    }
    // Writes the last block after what the update produced; when decrypting, this is where the
    // padding is checked and removed.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1) {
        throw CryptoError(encrypt ? "AES encryption failed"
                                  : "AES decryption failed: bad padding (wrong key or damaged cipher text)");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace

Bytes Aes::EncryptCbc(ByteView key, ByteView iv, ByteView plain) { return Run(Mode::Cbc, true, key, iv, plain); }
Bytes Aes::DecryptCbc(ByteView key, ByteView iv, ByteView cipher) { return Run(Mode::Cbc, false, key, iv, cipher); }
Bytes Aes::EncryptEcb(ByteView key, ByteView plain) { return Run(Mode::Ecb, true, key, {}, plain); }
Bytes Aes::DecryptEcb(ByteView key, ByteView cipher) { return Run(Mode::Ecb, false, key, {}, cipher); }

}  // namespace tx
