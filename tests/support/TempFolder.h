/*
 * Creates the folder in the constructor and deletes it in the destructor, so its life is that of
 * the object.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tx::test {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards
        // holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "tanxun-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        // With an error_code remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace tx::test
