#pragma once
// Packs a content folder into bundles and a catalogue.
//
// Every file below "<content>/Assets/" is an asset (see AssetKinds::ForContentFile for keys and
// kinds); files elsewhere are not. Bundles: one per folder directly under "Assets/" (named
// after it), one per level folder "Assets/Levels/<name>/" (named "Levels/<name>"); files
// directly in "Assets/" go to the bundle "Assets", files directly in "Assets/Levels/" to
// "Levels". The output folder receives one file per bundle (BundleFile format, named by
// Catalogue::FileNameFor) and "catalogue.json".
//
// The output depends only on the input (sorted, no time stamps). A file whose bytes would not
// change is not written again, and bundle files the catalogue no longer lists are removed.
// A language sheet ("….sheet.csv", see SheetFile) is stored as the data asset it describes
// (key "….asset", JSON); a sheet with any fault is an error. Two files that give the same
// key are an error.
// Any error (unknown file kind, unreadable file, a template or data asset that is not valid
// JSON, a folder name a bundle cannot carry) stops the pack before anything is written.
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/Catalogue.h"

namespace tx {

struct PackReport {
    std::vector<std::string> errors;
    std::size_t assets = 0;
    std::size_t bundles = 0;
    std::size_t filesWritten = 0;  // bundles and catalogue written because they changed
    std::size_t filesUnchanged = 0;
    std::size_t filesRemoved = 0;  // stale bundle files
    bool Ok() const { return errors.empty(); }
};

class ContentPacker {
public:
    static constexpr const char* kCatalogueFileName = Catalogue::kFileName;
    // `log` receives one line per error and a summary.
    static PackReport Pack(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder,
                           std::ostream& log);
};

}  // namespace tx
