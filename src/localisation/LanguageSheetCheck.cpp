/*
 * Checks language controllers against their sheets without loading them as game assets. Run first
 * scans the JSON assets and collects the controllers and the sheet lists of remote bundles, since
 * a controller may name a bundle that comes later in the scan. It then joins each controller with
 * its bundles' sheets and parses the CSV files. Rows are compared across those sheets, and missing
 * Chinese rows are judged last, when all of them have been read.
 */
#include "localisation/LanguageSheetCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "localisation/SupportLanguageType.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/SheetFile.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// Nothing when the file cannot be opened, which differs from the empty text of an empty file.
// Binary mode keeps the bytes as they are, line ends included.
std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The texts of a JSON list field (other entries and shapes are the validator's to report).
std::vector<std::string> Texts(const nlohmann::json& asset, const char* field, const char* inner = nullptr) {
    std::vector<std::string> out;
    const auto it = asset.find(field);
    if (it == asset.end() || !it->is_array()) return out;
    // With `inner` "key", the list [{"key": "A"}, "B", 3] gives "A" and "B"; the number is passed
    // over.
    for (const nlohmann::json& item : *it) {
        if (item.is_string())
            out.push_back(item.get<std::string>());
        else if (inner && item.is_object() && item.contains(inner) && item[inner].is_string())
            out.push_back(item[inner].get<std::string>());
    }
    return out;
}

// Gives "a, b" for two items and "none" for an empty list, so a message never ends in empty
// brackets.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i];
    return text.empty() ? "none" : text;
}

struct Controller {
    std::string file;
    std::vector<std::string> languages;
    std::vector<std::string> sheets;   // local, then remote, keys
    std::vector<std::string> remotes;  // remote bundle keys
    // Only the number of folders is kept, as it is compared with the number of languages.
    std::size_t spriteFolders = 0;
};

}  // namespace

void LanguageSheetCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    std::vector<Controller> controllers;
    std::map<std::string, std::vector<std::string>> remoteSheets;  // bundle key → sheet keys
    std::error_code error;
    const fs::path assets = folder / std::string(ContentLayout::AssetsFolder);
    std::vector<fs::path> files;
    // The error code forms keep a missing or unreadable folder from throwing: the scan ends and
    // the files found so far are used.
    for (fs::recursive_directory_iterator it(assets, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().string().ends_with(".asset.json")) files.push_back(it->path());
    // Directory order is unspecified; sorting makes the order of the problems the same on each
    // run.
    std::sort(files.begin(), files.end());

    for (const fs::path& path : files) {
        const auto text = ReadText(path);
        if (!text) continue;
        // Parsing without exceptions gives a discarded value for broken JSON, which is no object
        // and so is skipped by the next test.
        const nlohmann::json asset = nlohmann::json::parse(*text, nullptr, false);
        if (!asset.is_object() || !asset.contains("$type") || !asset["$type"].is_string()) continue;
        const std::string type = asset["$type"].get<std::string>();
        const std::string relative = fs::relative(path, folder, error).generic_string();
        if (type == "MLSController") {
            Controller c;
            c.file = relative;
            c.languages = Texts(asset, "languageOrder");
            c.sheets = Texts(asset, "targetExcels");
            c.remotes = Texts(asset, "remoteAssets", "key");
            if (auto f = asset.find("multiLanguageSpriteFolder"); f != asset.end() && f->is_array())
                c.spriteFolders = f->size();
            controllers.push_back(std::move(c));
        } else if (type == "MLSController_Remote") {
            // Stored under the asset key, the form in which a controller's remoteAssets name the
            // bundle.
            remoteSheets[ContentLayout::KeyOfFile(relative)] = Texts(asset, "targetExcels");
        }
    }

    // Holds file, line and message of what was reported, so an equal problem appears once, for
    // example when a header names the same unknown language twice.
    std::set<std::string> reported;
    auto problem = [&](std::string file, int line, std::string message) {
        if (reported.insert(file + ":" + std::to_string(line) + ":" + message).second)
            problems.push_back(ContentProblem{std::move(file), "", std::move(message), line, 0});
    };
    for (Controller& c : controllers) {
        const std::string game(LanguageName(SupportLanguageType::简体中文));
        if (std::find(c.languages.begin(), c.languages.end(), game) == c.languages.end())
            problem(c.file, 0,
                    "languageOrder: does not hold " + game +
                        ", the game's language; every text would show its identifier");
        // Only the counts can be compared. The game picks a folder by the language's position, so
        // 2 languages with 1 folder leave the second without pictures.
        if (c.spriteFolders != c.languages.size())
            problem(c.file, 0,
                    "multiLanguageSpriteFolder: has " + std::to_string(c.spriteFolders) + " folders for " +
                        std::to_string(c.languages.size()) + " languages of languageOrder");
        // Bundle sheets go behind the controller's own, so in a clash the own sheet counts as the
        // first. A bundle key that was not found in the scan adds nothing.
        for (const std::string& remote : c.remotes)
            if (auto it = remoteSheets.find(remote); it != remoteSheets.end())
                c.sheets.insert(c.sheets.end(), it->second.begin(), it->second.end());

        // (language, identifier) → sheet file and line: a language's text comes from one sheet.
        std::map<std::pair<std::string, std::string>, std::pair<std::string, int>> firstRow;
        std::map<std::string, std::pair<std::string, int>> otherLanguage;  // rows of sheets without Chinese
        std::set<std::string> seenSheets;
        for (const std::string& key : c.sheets) {
            // A sheet named by both the controller and a bundle is read once.
            if (!seenSheets.insert(key).second) continue;
            const fs::path sheetPath = ContentLayout::SheetFileOfKey(folder, key);
            // Only CSV sheets are compared; a key without such a file is passed over here.
            if (sheetPath.empty() || !fs::is_regular_file(sheetPath, error)) continue;
            const auto text = ReadText(sheetPath);
            if (!text) continue;
            const std::string file = fs::relative(sheetPath, folder, error).generic_string();
            std::vector<ContentProblem> own;  // the validator reports these with the file itself
            const SheetFile::Sheet sheet = SheetFile::Parse(*text, file, own);
            std::set<std::string> headerSeen;
            for (const std::string& language : sheet.languages) {
                if (std::find(c.languages.begin(), c.languages.end(), language) == c.languages.end())
                    problem(file, sheet.headerLine,
                            "the header's language \"" + language + "\" is not in languageOrder of " + c.file + " (" +
                                Joined(c.languages) + ")");
                headerSeen.insert(language);  // a language named twice is the sheet's own fault
            }
            for (const SheetFile::Row& row : sheet.rows) {
                if (!headerSeen.contains(game)) otherLanguage.emplace(row.id, std::pair{file, row.line});
                for (const std::string& language : headerSeen) {
                    auto [it, added] = firstRow.emplace(std::pair{language, row.id}, std::pair{file, row.line});
                    if (!added && it->second.first != file)
                        problem(file, row.line,
                                "identifier \"" + row.id + "\" (" + language + ") is also a row of " +
                                    it->second.first + " (line " + std::to_string(it->second.second) +
                                    "), another sheet of " + c.file + "; the game keeps the first");
                }
            }
        }
        // A text of another language stands in for nothing: without a Simplified Chinese row
        // the identifier shows "ID-…" to Chinese players.
        for (const auto& [id, at] : otherLanguage)
            if (!firstRow.contains(std::pair{game, id}))
                problem(at.first, at.second,
                        "identifier \"" + id + "\" has no " + game + " row in the sheets of " + c.file +
                            "; Chinese players would see \"ID-" + id + "\"");
    }
}

}  // namespace tx
