#pragma once
// Where and how the key-value save library keeps one store.
#include <filesystem>
#include <string>

namespace tx {

struct KvSaveSettings {
    std::filesystem::path folder;  // created on the first write when missing
    std::string fileName = "save.dat";
    bool encrypt = true;   // whole-file AES under `password`
    std::string password;  // its UTF-8 bytes feed the key derivation
    // Flush the file and its folder to the disk on every write. Only measurements turn it off.
    bool syncToDisk = true;

    std::filesystem::path FilePath() const { return folder / fileName; }
};

}  // namespace tx
