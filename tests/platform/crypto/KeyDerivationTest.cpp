#include <gtest/gtest.h>

#include <string>

#include "TestHex.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/KeyDerivation.h"

namespace tx {
namespace {

using test::FromHex;

TEST(KeyDerivation, Pbkdf2HmacSha1KnownAnswers) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* key;  // RFC 6070
    };
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
        // The save file's parameters (UTF-8 password, 16-byte salt, 100 iterations, 16 bytes).
        // Computed once with Python: hashlib.pbkdf2_hmac("sha1", "探寻".encode(), bytes(range(16)), 100, 16)
        {"探寻", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16), 100, 16,
         "34b196a6d59b111d0425c7d278bbab30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ToHex(KeyDerivation::Pbkdf2HmacSha1(ToBytes(c.password), ToBytes(c.salt), c.iterations, c.length)),
                  c.key);
    }
}

// Expected keys computed once with Python's hashlib, straight from the written rule:
//   h = pw; repeat (iterations - 1) times: h = sha1(h)
//   key = (sha1(h) + sha1(b"1" + h))[:length]
TEST(KeyDerivation, Pbkdf1Sha1ExtendedKnownAnswers) {
    struct Case {
        std::string password;
        int iterations;
        std::size_t length;
        const char* key;
    };
    const Case cases[] = {
        {"sys", 100, 32, "b16ef3b30a060144e0975c5a46f911af3cf959be8a6d57138cf82bdc3ff6e37e"},
        {"__pv", 100, 32, "cb37a909861d0f3836a559ac5604e8f911c0c04b38042524f20073728025d8ec"},
        {"", 100, 32, "f22745c7b597df83087c63bdcd4437a7da1384505a6ed45e4e84db55dcc0aee7"},
        {"关卡_1", 100, 32, "cab031f38decf287c0b5bc851620d0a7127df8e39d26fe3a9511f138ad3497f0"},
        {std::string(70, 'a'), 100, 32, "768e1d4af8ae183527a77b796ed50de2f863af46ea7aeebd1e07be6a5c88fc8c"},
        // One iteration: the first 20 bytes are plain SHA-1("password").
        {"password", 1, 40, "5baa61e4c9b93f3f0682250b6cf8331b7ee68fd88ad742ee5d26c1b43701e598e1ed767b4352377a"},
        {"password", 2, 20, "2470c0c06dee42fd1618bb99005adca2ec9d1e19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password + " / " + std::to_string(c.iterations));
        EXPECT_EQ(ToHex(KeyDerivation::Pbkdf1Sha1Extended(ToBytes(c.password), c.iterations, c.length)), c.key);
    }
}

TEST(KeyDerivation, EntryEncryptionPiecesFitTogether) {
    // A stored entry as the save store builds it: JSON text, AES-256-CBC under the extended
    // PBKDF1 key of the entry id, a 16-character ASCII vector, Base64. Computed once:
    //   echo -n '["0.1.0"]' | openssl enc -aes-256-cbc -K cb37a9..25d8ec
    //     -iv $(echo -n 0123456789ABCDEF | xxd -p) | base64
    const Bytes key = KeyDerivation::Pbkdf1Sha1Extended(ToBytes("__pv"), 100, 32);
    const Bytes iv = ToBytes("0123456789ABCDEF");
    EXPECT_EQ(Base64::Encode(Aes::EncryptCbc(key, iv, ToBytes("[\"0.1.0\"]"))), "Hct/Ald1XHaYPbLt0ihKtA==");
    EXPECT_EQ(ToText(Aes::DecryptCbc(key, iv, Base64::Decode("Hct/Ald1XHaYPbLt0ihKtA=="))), "[\"0.1.0\"]");
}

TEST(KeyDerivation, RejectsBadParameters) {
    EXPECT_THROW(KeyDerivation::Pbkdf1Sha1Extended(ToBytes("x"), 100, 41), CryptoError);
    EXPECT_THROW(KeyDerivation::Pbkdf1Sha1Extended(ToBytes("x"), 100, 0), CryptoError);
    EXPECT_THROW(KeyDerivation::Pbkdf1Sha1Extended(ToBytes("x"), 0, 32), CryptoError);
    EXPECT_THROW(KeyDerivation::Pbkdf2HmacSha1(ToBytes("x"), ToBytes("salt"), 0, 16), CryptoError);
    EXPECT_THROW(KeyDerivation::Pbkdf2HmacSha1(ToBytes("x"), ToBytes("salt"), 1, 0), CryptoError);
}

}  // namespace
}  // namespace tx
