/*
 * Walks a content folder and turns what is wrong in it into one list of problems ordered by file.
 * A first pass over Assets/ sorts files into known kinds and builds the table of keys; only then
 * is each file opened, so a reference may name a file that comes later in the walk. Sheets,
 * templates and data assets go through the content readers, the other kinds through a look at
 * their bytes. Files of the registered built-in folders take the same route without entering the
 * table, and the registered folder checks run last. Both registries are process-wide and unlocked,
 * so fill them before a run and not from inside a check.
 */
#include "platform/content/ContentValidator.h"

#include <algorithm>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/content/ContentLayout.h"
#include "platform/content/CsvReader.h"
#include "platform/content/SheetFile.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/DataAssetReader.h"
#include "platform/content/TemplateReader.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using content_detail::ReadContext;

// One file waiting to be checked. For a file of a built-in folder the relative path starts with
// that folder's name instead of Assets/, and the key serves only to derive a name.
struct AssetFile {
    fs::path path;
    std::string relative;  // '/' separated, relative to the content folder
    std::string key;
    AssetKind kind;
};

// Opens in binary mode so that line breaks and picture signatures arrive byte for byte. An empty
// file still counts as read: it returns true with an empty `out`, which lets CheckMedia report it
// as empty rather than unreadable.
bool ReadAll(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

int LineOf(std::string_view text, std::size_t byte) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

void CheckMedia(const AssetFile& file, const std::string& bytes, std::vector<ContentProblem>& problems) {
    auto problem = [&](std::string message, int line = 0) {
        problems.push_back(ContentProblem{file.relative, "", std::move(message), line, 0});
    };
    if (bytes.empty()) {
        problem("the file is empty");
        return;
    }
    const std::string& name = file.relative;
    auto ends = [&](std::string_view e) { return name.ends_with(e); };
    if (ends(".png")) {
        // compare() stops at the end of a short file and then finds it unequal, so a file of fewer
        // than eight bytes is reported without a length test.
        if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
            problem("this is not a PNG picture (its first bytes are wrong)");
    } else if (ends(".svg")) {
        // An XML declaration, a doctype or comments may stand before the root element, so the tag
        // is searched for in the first 4096 bytes instead of expected at offset 0.
        if (bytes.substr(0, 4096).find("<svg") == std::string::npos)
            problem("this is not an SVG picture (no <svg> element at its start)");
    } else if (ends(".wav")) {
        // The size test has to come first: compare() at offset 8 throws std::out_of_range when the
        // file is shorter than that. The four bytes between the two marks hold a length and are
        // not looked at.
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
            problem("this is not a WAV sound (its first bytes are wrong)");
    } else if (ends(".ogg")) {
        if (bytes.compare(0, 4, "OggS") != 0) problem("this is not an OGG sound (its first bytes are wrong)");
    } else if (ends(".txt") || ends(".csv")) {
        // Stops at the first bad byte, so a text file gets at most one encoding problem here.
        // Files that SheetFile claims never reach this branch.
        if (const std::size_t bad = CsvReader::FindInvalidUtf8(bytes); bad != std::string::npos)
            problem("the text is not UTF-8 (a bad byte at line " + std::to_string(LineOf(bytes, bad)) + ")",
                    LineOf(bytes, bad));
    }
}

// Created on first use, so a registration works however early it is made. A vector rather than a
// map, because the checks run in the order they were registered.
std::vector<std::pair<std::string, ContentValidator::FolderCheck>>& Checks() {
    static std::vector<std::pair<std::string, ContentValidator::FolderCheck>> checks;
    return checks;
}

std::vector<std::string>& BuiltInFolders() {
    static std::vector<std::string> folders;
    return folders;
}

// The files below `root` (recursively), regular ones by path and the others as problems; both
// sorted by their path relative to `folder`.
void ListFiles(const fs::path& folder, const fs::path& root,
               const std::function<void(const fs::path&, const std::string&)>& file,
               std::vector<ContentProblem>& problems) {
    std::error_code error;
    // Used only to name the folder if the walk itself fails.
    const std::string rootName = fs::relative(root, folder, error).generic_string();
    std::vector<std::pair<std::string, fs::path>> found;
    // With this option a subfolder that denies access is passed over instead of ending the walk
    // with an error.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string relative = fs::relative(it->path(), folder, error).generic_string();
        if (error) break;
        if (it->is_directory(error)) continue;
        if (!it->is_regular_file(error)) {
            problems.push_back(ContentProblem{relative, "", "not a regular file"});
            continue;
        }
        found.emplace_back(relative, it->path());
    }
    // An error ends the walk, but the files found up to then are still sorted and handed on below.
    if (error) problems.push_back(ContentProblem{rootName, "", "cannot read the folder: " + error.message()});
    // Directory iteration has no defined order; sorting makes the callbacks, and so the problems,
    // come in the same order on each run.
    std::sort(found.begin(), found.end());
    for (const auto& [relative, path] : found) file(path, relative);
}

}  // namespace

// Adding a name twice has no effect. Give it without a trailing slash: Validate cuts the name and
// one separator off the front of each path.
void ContentValidator::AddBuiltInFolder(std::string folder) {
    for (const std::string& existing : BuiltInFolders())
        if (existing == folder) return;
    BuiltInFolders().push_back(std::move(folder));
}

// A replaced check keeps the place of the old one in the running order.
void ContentValidator::AddFolderCheck(std::string name, FolderCheck check) {
    for (auto& [existing, c] : Checks())
        if (existing == name) {
            c = std::move(check);
            return;
        }
    Checks().emplace_back(std::move(name), std::move(check));
}

ContentValidator::Result ContentValidator::Validate(const fs::path& folder) {
    Result result;
    auto& problems = result.problems;
    std::error_code error;
    const fs::path assets = folder / std::string(ContentLayout::AssetsFolder);
    // Without the folder or its Assets folder there is nothing to walk, so the result is that
    // single problem and an asset count of 0.
    if (!fs::is_directory(folder, error)) {
        problems.push_back(ContentProblem{folder.string(), "", "there is no content folder here"});
        return result;
    }
    if (!fs::is_directory(assets, error)) {
        problems.push_back(ContentProblem{"Assets", "", "the content folder has no Assets folder"});
        return result;
    }

    // Files of unknown kind go to layoutProblems and not to `files`, so they give no key, are not
    // opened and are not counted.
    std::vector<AssetFile> files;
    std::vector<ContentProblem> layoutProblems;
    fs::recursive_directory_iterator it(assets, fs::directory_options::skip_permission_denied, error), end;
    if (error) problems.push_back(ContentProblem{"Assets", "", "cannot read the folder: " + error.message()});
    for (; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string relative = fs::relative(path, folder, error).generic_string();
        if (error) break;
        if (it->is_directory(error)) continue;
        if (!it->is_regular_file(error)) {
            layoutProblems.push_back(ContentProblem{relative, "", "not a regular file"});
            continue;
        }
        auto kind = ContentLayout::KindOfFile(relative);
        if (!kind) {
            std::string hint;
            // Lowers the last extension only, to learn whether its case is the sole obstacle:
            // "Assets/Icon.PNG" is tried again as "Assets/Icon.png". The slash test leaves a path
            // such as "Assets/v1.2/README" alone, where the last dot belongs to a folder. The
            // lambda takes unsigned char because std::tolower is undefined for negative values.
            std::string lower = relative;
            const auto dot = lower.rfind('.');
            const auto slash = lower.rfind('/');
            if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                std::transform(lower.begin() + static_cast<std::ptrdiff_t>(dot), lower.end(),
                               lower.begin() + static_cast<std::ptrdiff_t>(dot),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (lower != relative && ContentLayout::KindOfFile(lower))
                hint = " (extensions are written in lower case)";
            else if (relative.ends_with(".json"))
                hint = " (JSON assets end in \".template.json\" or \".asset.json\")";
            layoutProblems.push_back(ContentProblem{
                relative, "",
                "unknown asset kind" + hint +
                    "; assets below Assets/ are .template.json, .asset.json, .png, .svg, .wav, .ogg, .txt and .csv files"});
            continue;
        }
        files.push_back(AssetFile{path, relative, ContentLayout::KeyOfFile(relative), *kind});
    }
    if (error) problems.push_back(ContentProblem{"Assets", "", "cannot read the folder: " + error.message()});
    // The order decides which of two files with the same key counts as its owner, so it must not
    // depend on the file system.
    std::sort(files.begin(), files.end(),
              [](const AssetFile& a, const AssetFile& b) { return a.relative < b.relative; });
    std::sort(layoutProblems.begin(), layoutProblems.end(),
              [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });

    // Both maps are filled completely before the first file is read. Each ReadContext below gets a
    // pointer to `keys`, so the table has to outlive them and stay unchanged while files are
    // checked.
    std::map<std::string, AssetKind, std::less<>> keys;
    std::map<std::string, std::string, std::less<>> keyFiles;
    std::vector<ContentProblem> fileProblems = std::move(layoutProblems);
    for (const AssetFile& f : files) {
        // emplace keeps the first entry: on a repeated key the earlier file's kind stays in force,
        // and the later file is reported with the earlier one's path. Both are still checked.
        keys.emplace(f.key, f.kind);
        if (auto [it, added] = keyFiles.emplace(f.key, f.relative); !added)
            fileProblems.push_back(
                ContentProblem{f.relative, "", "gives the key \"" + f.key + "\", which " + it->second + " gives too"});
    }
    // Includes files with a repeated key, but not the built-in files, which are read further down.
    result.assetCount = files.size();

    // Reads one file and appends its faults to fileProblems; an unreadable file adds a single
    // problem and does not stop the run. Used for assets and built-in files alike.
    const auto checkFile = [&](const AssetFile& f) {
        std::string bytes;
        if (!ReadAll(f.path, bytes)) {
            fileProblems.push_back(ContentProblem{f.relative, "", "cannot read the file"});
            return;
        }
        // Tested before the kind, because a sheet has to pass as the data asset it is turned into,
        // not merely as text.
        if (SheetFile::IsSheetPath(f.relative)) {
            // A language sheet: its own faults, then the data asset it becomes.
            std::vector<ContentProblem> sheetProblems;
            // The sheet goes on to the data asset reader even when Parse found faults, so one run
            // shows both sorts of problem.
            const SheetFile::Sheet sheet = SheetFile::Parse(bytes, f.relative, sheetProblems);
            for (ContentProblem& p : sheetProblems) fileProblems.push_back(std::move(p));
            ReadContext context(f.relative, false, false);
            context.SetKnownKeys(&keys);
            if (auto json = content_detail::ParseJson(SheetFile::ToDataAssetJson(sheet), context))
                content_detail::ReadDataAsset(*json, ContentLayout::NameOfKey(f.key), context);
            for (ContentProblem& p : context.Problems()) fileProblems.push_back(std::move(p));
        } else if (f.kind == AssetKind::Template || f.kind == AssetKind::DataAsset) {
            const bool isTemplate = f.kind == AssetKind::Template;
            ReadContext context(f.relative, false, isTemplate);
            context.SetKnownKeys(&keys);
            // When the text does not parse, the readers are skipped, but the context's problems
            // are still collected after the block. The readers are called for those problems
            // alone; what they return is dropped.
            if (auto json = content_detail::ParseJson(bytes, context)) {
                const std::string name = ContentLayout::NameOfKey(f.key);
                if (isTemplate)
                    content_detail::ReadTemplate(*json, name, nullptr, context);
                else
                    content_detail::ReadDataAsset(*json, name, context);
            }
            for (ContentProblem& p : context.Problems()) fileProblems.push_back(std::move(p));
        } else {
            CheckMedia(f, bytes, fileProblems);
        }
    };
    for (const AssetFile& f : files) checkFile(f);
    // Built-in folders: their files are read as the assets below Assets/ would be (their kind
    // from the same endings), but they are no assets and give no keys.
    for (const std::string& builtIn : BuiltInFolders()) {
        const fs::path root = folder / builtIn;
        // A built-in folder that is absent is not a problem.
        if (!fs::is_directory(root, error)) continue;
        ListFiles(
            folder, root,
            [&](const fs::path& path, const std::string& relative) {
                // Swaps the folder name for the asset prefix, so that KindOfFile judges the file
                // as if it lay below Assets/. With the folder "BuiltIn", "BuiltIn/ui/a.png" loses
                // 8 characters and leaves "ui/a.png". The min() keeps substr from throwing on a
                // shorter path.
                const std::string inner = relative.substr(std::min(relative.size(), builtIn.size() + 1));
                const auto kind = ContentLayout::KindOfFile(std::string(ContentLayout::KeyPrefix) + inner);
                if (!kind) {
                    fileProblems.push_back(ContentProblem{
                        relative, "",
                        "unknown kind; files below " + builtIn +
                            "/ are .template.json, .asset.json, .png, .svg, .wav, .ogg, .txt and .csv files"});
                    return;
                }
                checkFile(AssetFile{path, relative, ContentLayout::KeyOfFile(relative), *kind});
            },
            fileProblems);
    }
    for (const auto& [name, check] : Checks()) {
        // A check that throws a std::exception costs only itself: what it had already added stays,
        // and the next one still runs. Other exception types leave Validate.
        try {
            check(folder, fileProblems);
        } catch (const std::exception& e) {
            fileProblems.push_back(ContentProblem{"(content)", "", "the " + name + " check failed: " + e.what()});
        }
    }
    // Compares by file alone, so it must be stable to keep each file's problems in the order they
    // were found.
    std::stable_sort(fileProblems.begin(), fileProblems.end(),
                     [](const ContentProblem& a, const ContentProblem& b) { return a.file < b.file; });
    for (ContentProblem& p : fileProblems) problems.push_back(std::move(p));
    return result;
}

// The count of files is the number of distinct names among the problems, so "(content)" and a
// folder name count as files too. Three problems under two names print "3 problems in 2 files".
// The return value can serve as a process exit code.
int ContentValidator::Report(const Result& result, std::ostream& out) {
    std::set<std::string> files;
    for (const ContentProblem& p : result.problems) {
        out << p.ToString() << '\n';
        files.insert(p.file);
    }
    if (result.problems.empty()) {
        out << "Content is sound: " << result.assetCount << (result.assetCount == 1 ? " asset" : " assets")
            << " checked.\n";
        return 0;
    }
    out << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems") << " in " << files.size()
        << (files.size() == 1 ? " file" : " files") << " (" << result.assetCount << " assets checked).\n";
    return 1;
}

std::vector<ContentProblem> ValidateContent(const fs::path& folder) {
    return ContentValidator::Validate(folder).problems;
}

}  // namespace tx
