/*
 * Turns a content folder into encoded bundle files and a catalogue that lists them with size and
 * hash. The work runs in stages: list and sort the files, read and check each one, encode the
 * bundles, then write. Faults are gathered in the report, and a faulty file is skipped so that one
 * run can show many of them. The output folder is touched only if the earlier stages recorded no
 * error, and the bytes are held in memory until then.
 */
#include "tools/content/ContentPacker.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/content/AssetKind.h"
#include "platform/assets/AtomicFile.h"
#include "platform/assets/BundleFile.h"
#include "platform/assets/Catalogue.h"
#include "platform/assets/Sha256.h"
#include "platform/content/ContentProblem.h"
#include "platform/content/SheetFile.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Throws on failure with a text that does not name the file; Pack puts the path in front of it.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the file");
    // The extra parentheses keep this from being read as a function declaration. Stream buffer
    // iterators copy each byte, whitespace included.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read the file");
    return bytes;
}

// The bundle of an asset path ("Assets/…"), or an error text.
std::string BundleOf(const std::string& relative) {
    // The path is split at each '/'. Pack passes paths that start with "Assets/", so there are at
    // least two parts and parts[1] exists.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = relative.find('/', start);
        parts.push_back(relative.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() == 2) return "Assets";
    // "Assets/Levels/a.json" has three parts and goes to "Levels"; "Assets/Levels/Kitchen/a.json"
    // has four and goes to "Levels/Kitchen", as does anything deeper in that folder.
    if (parts[1] == "Levels") return parts.size() == 3 ? "Levels" : "Levels/" + parts[2];
    return parts[1];
}

std::string ToLower(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Comparing sizes first saves reading a file that must differ. A missing or unreadable file counts
// as different, so the caller goes on to write it.
bool SameBytes(const fs::path& path, const Bytes& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) != bytes.size() || error) return false;
    try {
        return ReadAll(path) == bytes;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

PackReport ContentPacker::Pack(const fs::path& contentFolder, const fs::path& outFolder, std::ostream& log) {
    PackReport report;
    // Logs and records in one step, so the log and the report cannot disagree. It does not stop
    // the pack; each caller decides whether to skip one item or return.
    auto error = [&](std::string text) {
        log << "error: " << text << '\n';
        report.errors.push_back(std::move(text));
    };

    const fs::path assetsFolder = contentFolder / "Assets";
    std::error_code ec;
    if (!fs::is_directory(assetsFolder, ec)) {
        error(assetsFolder.string() + ": no such folder (the content folder must hold an Assets folder)");
        return report;
    }

    // Gather, sorted by path so the result does not depend on the order of the directory.
    std::vector<std::string> files;
    try {
        // With no options set, links to folders are not entered.
        for (auto it = fs::recursive_directory_iterator(assetsFolder, fs::directory_options::none);
             it != fs::recursive_directory_iterator(); ++it) {
            const fs::directory_entry& entry = *it;
            if (entry.is_directory()) continue;
            // generic_string gives '/' on every platform; BundleOf splits at that character.
            const std::string relative = fs::relative(entry.path(), contentFolder).generic_string();
            if (!entry.is_regular_file()) {
                error(relative + ": not a regular file");
                continue;
            }
            files.push_back(relative);
        }
    } catch (const fs::filesystem_error& e) {
        error(std::string("cannot list ") + assetsFolder.string() + ": " + e.what());
        return report;
    }
    // The order also settles which of two files with the same key is reported: the later one in
    // the sorted list.
    std::sort(files.begin(), files.end());

    // A map ordered by name, so the bundles are encoded and listed in the same order on each run.
    std::map<std::string, std::vector<BundleFile::Input>> bundleInputs;
    std::vector<CatalogueAsset> assets;
    std::map<std::string, std::string> keySources;  // key → the file that gave it
    for (const std::string& relative : files) {
        std::optional<AssetKinds::KeyAndKind> keyAndKind;
        try {
            keyAndKind = AssetKinds::ForContentFile(relative);
        } catch (const std::invalid_argument& e) {
            error(e.what());
            continue;
        }
        // No value means the file gives no asset and is passed over without an error, unlike the
        // exception above.
        if (!keyAndKind) continue;
        const std::string bundle = BundleOf(relative);
        if (!Catalogue::IsSafeBundleName(bundle)) {
            error(relative + ": the folder name of bundle \"" + bundle +
                  "\" may hold only letters, digits, '_', '.' and '-' and may not start with '.'");
            continue;
        }
        Bytes bytes;
        try {
            bytes = ReadAll(contentFolder / relative);
        } catch (const std::exception& e) {
            error(relative + ": " + e.what());
            continue;
        }
        // Lower case is used for this test only, so the letter case of the extension does not
        // matter; messages and keys keep the path as written.
        if (SheetFile::IsSheetPath(ToLower(relative))) {
            // A language sheet is packed as the data asset the game loads.
            std::vector<ContentProblem> problems;
            const SheetFile::Sheet sheet = SheetFile::Parse(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), relative, problems);
            if (!problems.empty()) {
                for (const ContentProblem& p : problems) error(p.ToString());
                continue;
            }
            const std::string json = SheetFile::ToDataAssetJson(sheet);
            // From here on the bytes are the JSON, so the size in the catalogue is that of the
            // converted asset, not of the sheet.
            bytes.assign(json.begin(), json.end());
        } else if (keyAndKind->kind == AssetKind::Template || keyAndKind->kind == AssetKind::DataAsset) {
            try {
                // Parsed only to find faults early; the file's original bytes are packed, with
                // their formatting.
                const nlohmann::json parsed = nlohmann::json::parse(bytes.begin(), bytes.end());
                (void)parsed;
            } catch (const nlohmann::json::parse_error& e) {
                error(relative + ": not valid JSON: " + e.what());
                continue;
            }
        }
        // emplace leaves an existing entry alone, so the message can name the file that gave the
        // key first.
        if (auto [it, added] = keySources.emplace(keyAndKind->key, relative); !added) {
            error(relative + ": gives the key \"" + keyAndKind->key + "\", which " + it->second + " gives too");
            continue;
        }
        // The size has to be read before the next line moves the bytes away.
        assets.push_back({keyAndKind->key, keyAndKind->kind, bundle, static_cast<std::int64_t>(bytes.size())});
        bundleInputs[bundle].push_back({keyAndKind->key, keyAndKind->kind, std::move(bytes)});
    }

    // Encode every bundle before writing anything.
    std::vector<CatalogueBundle> bundles;
    std::vector<std::pair<std::string, Bytes>> outputs;  // file name → bytes
    for (auto& [name, inputs] : bundleInputs) {
        Bytes encoded;
        try {
            // The inputs are moved, so a bundle's contents are not held twice; bundleInputs is not
            // used again after this loop.
            encoded = BundleFile::Encode(std::move(inputs));
        } catch (const std::exception& e) {
            error(std::string("bundle ") + name + ": " + e.what());
            continue;
        }
        // Size and hash are taken from the encoded bytes before they are moved into outputs. The
        // bundle itself is moved last, because its file name is still needed for that entry.
        CatalogueBundle bundle{name, Catalogue::FileNameFor(name), static_cast<std::int64_t>(encoded.size()),
                               Sha256::HexOf(encoded)};
        outputs.emplace_back(bundle.file, std::move(encoded));
        bundles.push_back(std::move(bundle));
    }
    std::string catalogueText;
    // After an error some bundles may be absent while their assets are still listed, so no
    // catalogue is built from them.
    if (report.errors.empty()) {
        try {
            catalogueText = Catalogue(bundles, assets).ToJson();
        } catch (const std::exception& e) {
            error(e.what());  // two bundles whose names give the same file name
        }
    }
    if (!report.errors.empty()) {
        log << "pack failed: " << report.errors.size() << " error(s); nothing written\n";
        return report;
    }
    report.assets = assets.size();
    report.bundles = bundles.size();

    try {
        fs::create_directories(outFolder);
        // Leaves a file with equal bytes untouched, so packing the same content twice counts each
        // output as unchanged the second time.
        auto writeIfChanged = [&](const std::string& name, const Bytes& bytes) {
            const fs::path path = outFolder / name;
            if (SameBytes(path, bytes)) {
                ++report.filesUnchanged;
                return;
            }
            AtomicFile::Write(path, bytes);
            ++report.filesWritten;
            log << "wrote " << name << " (" << bytes.size() << " bytes)\n";
        };
        std::set<std::string> produced;
        for (const auto& [file, bytes] : outputs) {
            writeIfChanged(file, bytes);
            produced.insert(file);
        }
        // The catalogue last: whoever reads it finds its bundles in place.
        writeIfChanged(kCatalogueFileName, Bytes(catalogueText.begin(), catalogueText.end()));
        for (const fs::directory_entry& entry : fs::directory_iterator(outFolder)) {
            const std::string name = entry.path().filename().string();
            // Catches, for example, the bundle of a content folder that has since been renamed.
            // Only names ending in ".bundle" qualify, so the catalogue needs no entry in produced.
            // Subfolders of the output folder are not searched.
            const bool staleBundle = entry.path().extension() == ".bundle" && !produced.contains(name);
            const bool leftover = AtomicFile::IsAbandonedTemporary(name);
            if (entry.is_regular_file() && (staleBundle || leftover)) {
                fs::remove(entry.path());
                ++report.filesRemoved;
                log << "removed " << name << '\n';
            }
        }
    } catch (const std::exception& e) {
        // Files written before the failure stay in place; the recorded error makes Ok() false.
        error(std::string("cannot write ") + outFolder.string() + ": " + e.what());
        return report;
    }
    log << "packed " << report.assets << " assets into " << report.bundles << " bundles (" << report.filesWritten
        << " written, " << report.filesUnchanged << " unchanged)\n";
    return report;
}

}  // namespace tx
