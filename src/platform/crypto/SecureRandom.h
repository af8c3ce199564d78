#pragma once
// Cryptographically secure random bytes from the operating system's generator.
#include <cstddef>

#include "platform/crypto/Bytes.h"

namespace tx {

class SecureRandom {
public:
    // Raises CryptoError if the generator cannot deliver.
    static Bytes Generate(std::size_t count);
};

}  // namespace tx
