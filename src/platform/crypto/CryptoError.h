#pragma once
// Raised by the crypto layer for bad input (wrong key length, damaged cipher text, bad Base64)
// and for failures inside the crypto library. Never a crash: callers catch it.
#include <stdexcept>
#include <string>

namespace tx {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tx
