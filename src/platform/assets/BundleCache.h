#pragma once
// The download cache: one file per bundle version, "<folder>/<bundle file>.<sha256>".
// A bundle is cached when that file exists with the catalogue's size; files only ever arrive
// there whole and checked (downloaded under a temporary name, hashed, flushed, renamed).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Catalogue.h"

namespace tx {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PathFor(const CatalogueBundle& bundle) const;
    bool Has(const CatalogueBundle& bundle) const;

    // Fetches `url` into the cache as `bundle`; `onBytes` hears of every piece received.
    // Checks the size and the SHA-256 before the file takes its name; on any failure the
    // partial file is removed. Throws std::runtime_error with the reason. Older versions of
    // the same bundle are removed afterwards; their file names are returned.
    std::vector<std::string> Download(const CatalogueBundle& bundle, const std::string& url,
                                      const std::function<void(std::uint64_t)>& onBytes,
                                      const std::atomic<bool>* cancel) const;

    // Removes partial downloads whose process is gone (a crash mid-download); returns their names.
    std::vector<std::string> RemoveLeftovers() const;

private:
    std::vector<std::string> RemoveOtherVersions(const CatalogueBundle& bundle) const;

    std::filesystem::path folder_;
};

}  // namespace tx
