/*
 * Fills a new buffer from OpenSSL's random generator, in pieces because RAND_bytes takes its count
 * as an int. A count of 0 returns an empty buffer, and a failed piece throws, so no partly filled
 * buffer is returned.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/crypto/CryptoError.h"

namespace tx {

Bytes SecureRandom::Generate(std::size_t count) {
    Bytes out(count);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t chunk = std::min<std::size_t>(count - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            throw CryptoError("secure random generator failed to deliver " + std::to_string(count) + " bytes");
        }
        done += chunk;
    }
    return out;
}

}  // namespace tx
