/*
 * Feeds fixed messages to the digest functions and to HMAC-SHA1 and compares the hex form of the
 * results with known values. Two tests walk a table in one loop and leave a trace naming the
 * failing row, so a new vector needs no new code. The last test takes hex from a view into a
 * digest instead of a whole one. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestHex.h"
#include "platform/crypto/Hash.h"

namespace tx {
namespace {

struct DigestCase {
    std::string message;
    const char* md5;     // RFC 1321, appendix A.5
    const char* sha1;    // FIPS 180 examples (empty message: widely published value)
    const char* sha256;  // FIPS 180 examples
};

TEST(Hash, KnownDigests) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", nullptr,
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), nullptr, "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"a", "0cc175b9c0f1b6a831c399e269772661", nullptr, nullptr},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", nullptr, nullptr},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b", nullptr, nullptr},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a", nullptr, nullptr},
    };
    for (const DigestCase& c : cases) {
        // One message is a million characters long, so the trace is cut to 40 to keep a failure
        // report readable.
        SCOPED_TRACE(c.message.substr(0, 40));
        const Bytes message = ToBytes(c.message);
        // A null digest marks an algorithm the row has no value for. Without these guards the
        // comparison would be handed a null C string.
        if (c.md5) {
            EXPECT_EQ(ToHex(Hash::Md5(message)), c.md5);
        }
        if (c.sha1) {
            EXPECT_EQ(ToHex(Hash::Sha1(message)), c.sha1);
        }
        if (c.sha256) {
            EXPECT_EQ(ToHex(Hash::Sha256(message)), c.sha256);
        }
    }
}

TEST(Hash, HmacSha1KnownAnswers) {
    // RFC 2202, test cases 1, 2, 3 and 6.
    struct Case {
        Bytes key;
        Bytes data;
        const char* mac;
    };
    // SHA-1 works on 64-byte blocks, and HMAC treats keys on either side of that size differently:
    // the 80-byte key is hashed first, the shorter ones are padded with zeros.
    const Case cases[] = {
        {Bytes(20, 0x0b), ToBytes("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {ToBytes("Jefe"), ToBytes("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {Bytes(20, 0xaa), Bytes(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Bytes(80, 0xaa), ToBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        // Empty key and message; value from Python's hmac module, run once.
        {Bytes{}, Bytes{}, "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mac);
        EXPECT_EQ(ToHex(Hash::HmacSha1(c.key, c.data)), c.mac);
    }
}

TEST(Hash, UpperCaseHexOfMd5Slice) {
    // The save store writes bytes 4..11 of an MD5 as upper-case hex; check the pieces it uses.
    const Bytes digest = Hash::Md5(ToBytes("abc"));
    // The skipped first four bytes are 90015098 in hex. The view points into digest, which
    // therefore has to be a named variable that outlives it.
    EXPECT_EQ(ToHex(ByteView(digest).subspan(4, 8), true), "3CD24FB0D6963F7D");
}

}  // namespace
}  // namespace tx
