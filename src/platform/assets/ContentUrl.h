#pragma once
// Where packed content lives: "file:///…", "http://…", "https://…" (or a plain absolute path,
// taken as a file URL). The catalogue is "<url>/catalogue.json", each bundle "<url>/<file>".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

class ContentUrl {
public:
    ContentUrl() = default;
    // Throws std::invalid_argument naming the text and the reason.
    static ContentUrl Parse(std::string_view text);
    // A file URL for a local folder (characters outside the safe set are percent-encoded).
    static std::string FromPath(const std::filesystem::path& folder);

    const std::string& Text() const { return base_; }  // without a trailing '/'
    bool IsFile() const { return isFile_; }
    bool IsEmpty() const { return base_.empty(); }
    // The local folder of a file URL (empty for others).
    const std::filesystem::path& LocalFolder() const { return localFolder_; }
    // "<url>/<name>" (the name must be a plain file name).
    std::string Join(std::string_view name) const;

private:
    std::string base_;
    bool isFile_ = false;
    std::filesystem::path localFolder_;
};

}  // namespace tx
