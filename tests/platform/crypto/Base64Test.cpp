#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/SecureRandom.h"

namespace tx {
namespace {

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(ToBytes(plain)), encoded);
        EXPECT_EQ(ToText(Base64::Decode(encoded)), plain);
    }
}

TEST(Base64, UsesTheStandardAlphabet) {
    // Bytes that land on the last two alphabet entries: "+" and "/", never "-" and "_".
    const Bytes bytes{0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64::Encode(bytes), "+/+/");
    EXPECT_EQ(Base64::Decode("+/+/"), bytes);
}

TEST(Base64, RoundTripsEveryLength) {
    for (std::size_t n = 0; n < 70; ++n) {
        const Bytes bytes = SecureRandom::Generate(n);
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << n;
    }
}

TEST(Base64, RejectsBadText) {
    const char* const bad[] = {
        "Zg",                 // missing padding
        "Zm9",                // length not a multiple of 4
        "Zm9v\n",             // line break
        "Zm 9v",              // white space
        "Zm9-",               // URL-safe alphabet
        "Z=9v",               // padding inside
        "Zg=a",               // padding before data
        "====",               // padding only
        "Z===",               // too much padding
        "Zm9v\xe4\xb8\xad=",  // non-ASCII
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Base64::Decode(text), CryptoError);
    }
}

TEST(SecureRandom, DeliversFreshBytes) {
    const Bytes a = SecureRandom::Generate(32);
    const Bytes b = SecureRandom::Generate(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);  // equal only with probability 2^-256
    EXPECT_TRUE(SecureRandom::Generate(0).empty());
}

}  // namespace
}  // namespace tx
