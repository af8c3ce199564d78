/*
 * Checks the built-in sound lists of SoundManager assets against the files in Boot. Run collects
 * the asset files, skips those of other types and appends what it finds to the caller's problem
 * list. The tests of an entry form one chain, so an entry yields at most one problem. Register
 * hands Run to ContentValidator as a folder check.
 */
#include "sound/BuiltInSoundCheck.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentJson.h"
#include "platform/content/ContentValidator.h"

namespace tx {

void BuiltInSoundCheck::Run(const std::filesystem::path& folder, std::vector<ContentProblem>& problems) {
    namespace fs = std::filesystem;
    namespace cj = content_json;
    std::error_code error;
    std::vector<fs::path> assets;
    // With the error code overloads a missing Assets folder ends the loop with nothing collected
    // instead of throwing.
    for (fs::recursive_directory_iterator it(folder / "Assets", error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().ends_with(".asset.json")) assets.push_back(it->path());
    // Directory order is unspecified; sorting keeps the problems in the same order from run to
    // run.
    std::sort(assets.begin(), assets.end());
    const fs::path boot = folder / "Boot";
    for (const fs::path& file : assets) {
        const std::optional<cj::Json> json = cj::ReadObject(file);
        if (!json || cj::TypeOf(*json) != "SoundManager") continue;
        const cj::Json* list = cj::Field(*json, "builtInSoundList");
        if (!list || !list->is_array()) continue;  // the validator reports a list of the wrong shape
        const std::string relative = fs::relative(file, folder, error).generic_string();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string at = cj::Member(cj::Index("builtInSoundList", i), "file");
            const std::string name = cj::Text((*list)[i], "file");
            auto problem = [&](const std::string& message) {
                problems.push_back(ContentProblem{relative, at, message});
            };
            if (name.empty()) {
                problem("a built-in sound names no file");
            } else if (!name.ends_with(".wav") && !name.ends_with(".ogg")) {
                problem("\"" + name + "\" is no sound file (.wav or .ogg)");
            } else if (fs::path(name).is_absolute() || name.find("..") != std::string::npos) {
                // The search finds ".." anywhere, so "a..b.wav" is refused as well as "../b.wav".
                problem("\"" + name + "\" must lie inside Boot/");
            } else if (!fs::is_regular_file(boot / name, error)) {
                problem("\"" + name + "\" is not in Boot/ (built-in sounds ship with the boot content)");
            }
        }
    }
}

void BuiltInSoundCheck::Register() { ContentValidator::AddFolderCheck("built-in sounds", &BuiltInSoundCheck::Run); }

}  // namespace tx
