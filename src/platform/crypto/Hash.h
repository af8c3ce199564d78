#pragma once
// Message digests and HMAC. All results are the raw digest bytes (see ToHex for text).
#include "platform/crypto/Bytes.h"

namespace tx {

class Hash {
public:
    static Bytes Md5(ByteView data);                     // 16 bytes
    static Bytes Sha1(ByteView data);                    // 20 bytes
    static Bytes Sha256(ByteView data);                  // 32 bytes
    static Bytes HmacSha1(ByteView key, ByteView data);  // 20 bytes
};

}  // namespace tx
