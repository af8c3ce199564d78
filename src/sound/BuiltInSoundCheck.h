#pragma once
// The validator's check of the sound managers' built-in sounds: every file of a
// builtInSoundList is a .wav or .ogg file of the boot content (content/Boot).
#include <filesystem>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class BuiltInSoundCheck {
public:
    static void Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems);
    static void Register();
};

}  // namespace tx
