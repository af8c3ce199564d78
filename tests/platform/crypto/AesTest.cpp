#include <gtest/gtest.h>

#include <string>

#include "TestHex.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

namespace tx {
namespace {

using test::FromHex;

// NIST SP 800-38A, appendix F: the four-block plaintext shared by all its examples.
const char* const kPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* const kIv = "000102030405060708090a0b0c0d0e0f";

struct AesCase {
    const char* name;
    bool cbc;
    const char* key;
    // SP 800-38A cipher text of the four blocks, followed by the cipher block of the full
    // PKCS #7 padding block (computed once with `openssl enc -aes-N-{ecb,cbc} -K .. -iv ..`).
    const char* cipher;
};

const AesCase kCases[] = {
    {"ECB-AES128", false, "2b7e151628aed2a6abf7158809cf4f3c",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"
     "a254be88e037ddd9d79fb6411c3f9df8"},
    {"ECB-AES192", false, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"
     "daa0af074bd8083c8a32d4fc563c55cc"},
    {"ECB-AES256", false, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"
     "4c45dfb3b3b484ec35b0512dc8c1c4d6"},
    {"CBC-AES128", true, "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"
     "8cb82807230e1321d3fae00d18cc2012"},
    {"CBC-AES192", true, "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"
     "612ccd79224b350935d45dd6a98f8176"},
    {"CBC-AES256", true, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
     "3f461796d6b0d6b2e0c2a72b4d80e644"},
};

Bytes Encrypt(const AesCase& c, ByteView plain) {
    return c.cbc ? Aes::EncryptCbc(FromHex(c.key), FromHex(kIv), plain) : Aes::EncryptEcb(FromHex(c.key), plain);
}
Bytes Decrypt(const AesCase& c, ByteView cipher) {
    return c.cbc ? Aes::DecryptCbc(FromHex(c.key), FromHex(kIv), cipher) : Aes::DecryptEcb(FromHex(c.key), cipher);
}

TEST(Aes, KnownAnswersBothWays) {
    for (const AesCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(Encrypt(c, FromHex(kPlain))), c.cipher);
        EXPECT_EQ(ToHex(Decrypt(c, FromHex(c.cipher))), kPlain);
    }
}

TEST(Aes, PaddingOfShortAndEmptyInput) {
    // Computed once: echo -n Hi | openssl enc -aes-128-cbc -K 2b7e..4f3c -iv 0001..0e0f | xxd -p
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    EXPECT_EQ(ToHex(Aes::EncryptCbc(key, FromHex(kIv), ToBytes("Hi"))), "bf21be79d58f260e53aeb00d00c1c691");
    EXPECT_EQ(ToText(Aes::DecryptCbc(key, FromHex(kIv), FromHex("bf21be79d58f260e53aeb00d00c1c691"))), "Hi");
    // Empty input is one block of padding: echo -n '' | openssl enc -aes-128-ecb -K 2b7e..4f3c
    EXPECT_EQ(ToHex(Aes::EncryptEcb(key, Bytes{})), "a254be88e037ddd9d79fb6411c3f9df8");
    EXPECT_TRUE(Aes::DecryptEcb(key, FromHex("a254be88e037ddd9d79fb6411c3f9df8")).empty());
}

TEST(Aes, EcbWithTextKey) {
    // A 16-character text key used as it is. Computed once:
    //   echo -n 0123456789abcdef | openssl enc -aes-128-ecb -K <hex of "0123456789abcdef"> | base64
    const Bytes key = ToBytes("0123456789abcdef");
    const Bytes cipher = Aes::EncryptEcb(key, ToBytes("0123456789abcdef"));
    EXPECT_EQ(Base64::Encode(cipher), "cnJ+iB7c/QEApxhoeQm1ZTdyIuBhqSTFkc2cJ+oWPtQ=");
    EXPECT_EQ(ToText(Aes::DecryptEcb(key, cipher)), "0123456789abcdef");
}

TEST(Aes, BadKeysAndDamagedCipherTextAreErrors) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex(kIv);
    const Bytes cipher = Aes::EncryptCbc(key, iv, ToBytes("a secret of some length, three blocks long......"));
    ASSERT_EQ(cipher.size(), 64u);

    EXPECT_THROW(Aes::EncryptCbc(Bytes(15, 1), iv, cipher), CryptoError);
    EXPECT_THROW(Aes::EncryptEcb(Bytes(33, 1), cipher), CryptoError);
    EXPECT_THROW(Aes::DecryptEcb(Bytes{}, cipher), CryptoError);
    EXPECT_THROW(Aes::EncryptCbc(key, Bytes(8, 0), cipher), CryptoError);

    // Truncated to a non-multiple of the block, or to nothing.
    EXPECT_THROW(Aes::DecryptCbc(key, iv, ByteView(cipher).first(40)), CryptoError);
    EXPECT_THROW(Aes::DecryptCbc(key, iv, Bytes{}), CryptoError);

    // A damaged last block breaks the padding.
    Bytes damaged = cipher;
    damaged.back() ^= 0x5a;
    EXPECT_THROW(Aes::DecryptCbc(key, iv, damaged), CryptoError);

    // Wrong keys: PKCS #7 catches a wrong key with probability ~255/256 per key, so try several
    // and require that none of them reproduces the plain text.
    int rejected = 0;
    for (std::uint8_t k = 1; k <= 16; ++k) {
        Bytes wrong = key;
        wrong[0] ^= k;
        try {
            const Bytes plain = Aes::DecryptCbc(wrong, iv, cipher);
            EXPECT_NE(ToText(plain), "a secret of some length, three blocks long......");
        } catch (const CryptoError&) {
            ++rejected;
        }
    }
    EXPECT_GE(rejected, 12);
}

}  // namespace
}  // namespace tx
