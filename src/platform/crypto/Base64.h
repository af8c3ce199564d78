#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", "=" padding, no line breaks).
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace tx {

class Base64 {
public:
    static std::string Encode(ByteView bytes);
    // Raises CryptoError for text that is not padded standard Base64: a length that is not a
    // multiple of 4, a character outside the alphabet (white space included), or "=" anywhere
    // but at the end. The error names the offending position. The unused low bits of the
    // last character before the padding are ignored, as most decoders do.
    static Bytes Decode(std::string_view text);
};

}  // namespace tx
