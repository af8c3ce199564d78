#include "ui/MyHelper.h"

#include <algorithm>

#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"

namespace tx {

std::string MyHelper::CreateGUIDString() {
    std::string text = Base64::Encode(SecureRandom::Generate(16));
    std::erase_if(text, [](char c) { return c == '=' || c == '+'; });
    return text;
}

}  // namespace tx
