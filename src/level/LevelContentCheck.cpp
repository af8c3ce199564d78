/*
 * Checks a content folder's levels against the pictures, texts and scenes they name, and reports
 * what would be skipped or shown wrongly in play. Run collects the data assets once, takes from
 * them the level records, the language texts and the scene names, and hands all of it to a
 * Checker, which goes through the levels one by one. A mini-game level is judged by its scene and
 * hint texts alone; for other levels the picture template is read and its components go through
 * Points, FeatureIndexes and Bindings. Faults that the validator's other checks report are passed
 * over here.
 */
#include "level/LevelContentCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <typeindex>

#include "level/PointNames.h"
#include "level/LevelFeaturePoint.h"
#include "level/LevelFeatureScript.h"
#include "level/LevelInfo.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "localisation/ExcelFileData.h"
#include "localisation/MLSController.h"
#include "localisation/SupportLanguageType.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLayout.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/ContentValidator.h"
#include "platform/core/TextFormat.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneInfoManager.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using Json = content_json::Json;

using content_json::Flag;
using content_json::Index;
using content_json::Is;
using content_json::Member;
using content_json::Text;
using content_json::TypeOf;
using Node = content_json::TemplateNode;

std::optional<Json> ReadJson(const fs::path& path) { return content_json::ReadObject(path); }

// ---------------------------------------------------------------- texts

// The texts the game shows in its language, by identifier; `known` is false when the language
// sheets cannot all be read (then no text is reported missing).
struct TextTable {
    bool known = false;
    std::map<std::string, std::string> texts;  // the first sheet giving an identifier wins

    // An identifier whose text is blank counts as missing, just like one that no sheet has.
    bool Has(const std::string& id) const {
        auto it = texts.find(id);
        return it != texts.end() && !IsBlank(it->second);
    }
};

// Reads a list of keys written either as plain strings or, when `inner` is given, as objects that
// hold the key in that member: remoteAssets with an entry {"key": "a"} gives "a". A missing field
// or one that is no array gives an empty list, and items of another shape are dropped.
std::vector<std::string> Keys(const Json& asset, const char* field, const char* inner = nullptr) {
    std::vector<std::string> out;
    auto it = asset.find(field);
    if (it == asset.end() || !it->is_array()) return out;
    for (const Json& item : *it) {
        if (item.is_string())
            out.push_back(item.get<std::string>());
        else if (inner && item.is_object())
            out.push_back(Text(item, inner));
    }
    return out;
}

// Builds the table from every MLSController asset: first the sheets it names itself, then those
// named by its remote bundles. Because the first text for an identifier stays, this order decides
// which text is kept when two sheets give the same identifier. Anything that cannot be read makes
// the whole table not known, but the remaining sheets are still read.
TextTable ReadTexts(const fs::path& folder, const std::vector<std::pair<fs::path, Json>>& assets) {
    TextTable table;
    std::size_t controllers = 0;
    bool readable = true;
    for (const auto& [path, asset] : assets) {
        if (!Is(TypeOf(asset), ContentTypeKind::DataAsset, typeid(MLSController))) continue;
        ++controllers;
        const std::vector<std::string> languages = Keys(asset, "languageOrder");
        const std::string game(LanguageName(SupportLanguageType::简体中文));
        const auto at = std::find(languages.begin(), languages.end(), game);
        if (at == languages.end()) {
            readable = false;  // the language sheet check reports this
            continue;
        }
        // The position in languageOrder is the column in the sheets: with the game's language
        // second in the list, the column is 1.
        const int column = static_cast<int>(at - languages.begin());
        std::vector<std::string> sheets = Keys(asset, "targetExcels");
        for (const std::string& remote : Keys(asset, "remoteAssets", "key")) {
            // A remote entry is a key of another asset, which in turn lists sheets; its file is
            // looked for in the same content folder.
            const std::optional<Json> bundle = ReadJson(ContentLayout::FileOfKey(folder, remote));
            if (!bundle) {
                readable = false;
                continue;
            }
            for (const std::string& sheet : Keys(*bundle, "targetExcels")) sheets.push_back(sheet);
        }
        for (const std::string& key : sheets) {
            std::vector<ContentProblem> ignored;  // the sheet's own faults are reported with its file
            const std::unique_ptr<ExcelFileData> file = ExcelFileData::LoadFromContent(folder, key, &ignored);
            if (!file) {
                readable = false;
                continue;
            }
            for (const ExcelSheetData& sheet : file->sheets) {
                // A sheet whose header names its languages has the game's column where it says
                // (none: a sheet of another language); else the columns follow languageOrder.
                int own = column;
                if (!sheet.languages.empty()) {
                    const auto named = std::find(sheet.languages.begin(), sheet.languages.end(), game);
                    if (named == sheet.languages.end()) continue;
                    // The header overrides the controller's order for this sheet only: if it names
                    // the game's language first, column 0 is read even where languageOrder says 1.
                    own = static_cast<int>(named - sheet.languages.begin());
                }
                // A row too short for the column is stored with an empty text. It still takes the
                // identifier, so a later sheet cannot fill it in, and Has reports it as missing.
                for (const ColData& row : sheet.sheetData)
                    table.texts.emplace(row.id, own < row.Count() ? row[own] : std::string());
            }
        }
    }
    // With no controller, or with a sheet unread, a text that seems missing might be in what was
    // not read, so the table must not be used to report anything.
    table.known = controllers > 0 && readable;
    return table;
}

// ---------------------------------------------------------------- templates


// ---------------------------------------------------------------- levels

struct TextEntry {
    bool readable = false;  // an MLSID record (anything else is the reader's to report)
    std::string id;
};

// What the checks need of one level, copied out of the JSON. `file` and `at` say where the record
// stands, so that a problem found in the picture can still be reported at the record.
struct LevelRecord {
    std::string file;
    std::string at;
    std::string id;
    std::string mainTemplate;
    std::vector<TextEntry> correct;
    std::vector<TextEntry> error;
    bool finding = false;
    bool complex = false;
    bool item = false;
    bool miniGame = false;
    std::string targetScene;

    std::string Name() const { return "level \"" + id + "\""; }
    // Mini-game levels are not considered here, because Level returns for them before this is
    // asked.
    bool Plain() const { return !(finding || complex || item); }
};

// Gives exactly one entry for each item of the array, including items that are no records, because
// points refer to their texts by position: dropping a bad second item would make the third text
// answer for the second point. A record without an ID counts as readable with a blank identifier;
// an ID that is not a string does not.
std::vector<TextEntry> Entries(const Json& record, const char* field) {
    std::vector<TextEntry> out;
    auto it = record.find(field);
    if (it == record.end() || !it->is_array()) return out;
    for (const Json& entry : *it) {
        TextEntry e;
        if (entry.is_object()) {
            auto id = entry.find("ID");
            e.readable = id == entry.end() || id->is_string();
            if (id != entry.end() && id->is_string()) e.id = id->get<std::string>();
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Carries the shared inputs and the findings through the checks of all levels. The inputs and the
// problem list are references to what Run holds, so a Checker must not outlive that call.
// `levelIds` has to hold every level before the first call of Level, since a picture may name a
// level that comes later in the list.
struct Checker {
    const fs::path& folder;
    const TextTable& texts;
    // The names of the scene records (none read: no scene manager asset, nothing is checked).
    const std::optional<std::set<std::string>>& scenes;
    // The caller's list, only ever appended to.
    std::vector<ContentProblem>& problems;
    std::set<std::string> reported;
    std::set<std::string> levelIds;

    // Drops a problem whose file, place and message have all been reported before. Two points
    // named E1 in one picture, for example, lead to the same complaint about the same text entry,
    // which is listed once.
    void Problem(const std::string& file, const std::string& at, const std::string& message) {
        ContentProblem p{file, at, message};
        if (reported.insert(p.ToString()).second) problems.push_back(std::move(p));
    }

    // Checks one level and stops at the first thing that makes the later checks pointless: a
    // mini-game has no picture, and without a readable template there are no components to look
    // at.
    void Level(const LevelRecord& level) {
        if (level.miniGame) {
            // Played in its own scene: no picture; the hint button shows the first two error texts.
            if (scenes && !scenes->count(level.targetScene)) {
                std::string names;
                // The known scene names are joined into the message, so that a misspelt name can
                // be put right from the report alone.
                for (const std::string& name : *scenes) names += (names.empty() ? "" : ", ") + name;
                Problem(level.file, Member(level.at, "targetSceneName"),
                        level.Name() + " is played in the scene \"" + level.targetScene +
                            "\", which no scene record has (the scenes: " + names + ")");
            }
            if (level.error.size() < 2)
                Problem(level.file, Member(level.at, "ErrorPointText"),
                        level.Name() +
                            " is a mini-game level, whose hint button shows the hint and answer texts (the first two " +
                            "ErrorPointText entries); it has " + std::to_string(level.error.size()));
            // Looks at the entries that exist, two at most. With a single entry the count is
            // reported above and that entry's text is still checked here.
            for (std::size_t i = 0; i < level.error.size() && i < 2; ++i)
                Localised(level, "ErrorPointText", i, "the hint");
            return;
        }
        if (level.mainTemplate.empty()) {  // any other key is the validator's key check's
            Problem(level.file, Member(level.at, "MainTemplate"),
                    level.Name() + " names no picture (MainTemplate has no key)");
            return;
        }
        if (ContentLayout::KindOfKey(level.mainTemplate) != AssetKind::Template) return;  // the key check reports it
        const fs::path templateFile = ContentLayout::FileOfKey(folder, level.mainTemplate);
        const std::optional<Json> json = ReadJson(templateFile);
        if (!json) return;  // missing or no JSON: the validator's own checks report it
        std::error_code error;
        const std::string file = fs::relative(templateFile, folder, error).generic_string();
        const Node root = Node::Read(*json, ContentLayout::NameOfKey(level.mainTemplate));
        // The list points into the tree of `root`, which therefore has to stay alive and unchanged
        // until the three passes below are done.
        const std::vector<const Node*> nodes = root.Flatten();
        Points(level, file, root, nodes);
        FeatureIndexes(level, file, nodes);
        Bindings(level, file, nodes);
    }

    // The picture's node actions that name texts and levels: a dialogue line without a text
    // shows its identifier, an entry pop-up for a level that does not exist shows nothing.
    void Bindings(const LevelRecord& level, const std::string& file, const std::vector<const Node*>& nodes) {
        for (const Node* node : nodes)
            for (std::size_t c = 0; c < node->components.size(); ++c) {
                // Each component is a pair of its type name and its JSON; the index `c` goes into
                // the reported place, so that one of several components on a node can be found.
                const auto& [type, component] = node->components[c];
                const std::string at = Index(Member(node->at, "components"), c);
                const std::string who = level.Name() + ", \"" + node->path + "\": ";
                if (type == "DialogueAction") {  // level view types, named: the rules do not include the view
                    const std::vector<TextEntry> lines = Entries(*component, "lines");
                    if (lines.empty()) Problem(file, Member(at, "lines"), who + "the DialogueAction has no lines");
                    // A line is reported only when the table is complete and the entry could be
                    // read, otherwise the fault may lie elsewhere.
                    for (std::size_t i = 0; i < lines.size(); ++i)
                        if (texts.known && lines[i].readable && !texts.Has(lines[i].id))
                            Problem(file, Member(Index(Member(at, "lines"), i), "ID"),
                                    who + "the dialogue line \"" + lines[i].id +
                                        "\" has no text in the language sheets, so the identifier is shown instead");
                } else if (type == "LevelEnterPanelAction") {
                    const std::string target = Text(*component, "level");
                    // The name must match a level's ID exactly, and it may be any level of any
                    // list, including the one being checked.
                    if (!levelIds.count(target))
                        Problem(file, Member(at, "level"),
                                who + "the LevelEnterPanelAction names the level \"" + target +
                                    "\", which the level list does not have, so no entry pop-up shows");
                }
            }
    }

    // Chooses the check for each question point from the level's kind. A complex level needs a
    // feature area unless it is a finding level too, which needs nothing here. In the other kinds
    // a wrong point needs its close-up, and a correct point needs one only in a plain level: in an
    // item level a point without IsErrorPoint is passed over.
    void Points(const LevelRecord& level, const std::string& file, const Node& root,
                const std::vector<const Node*>& nodes) {
        for (const Node* node : nodes)
            for (std::size_t c = 0; c < node->components.size(); ++c) {
                const auto& [type, component] = node->components[c];
                if (!Is(type, ContentTypeKind::Component, typeid(LevelQuestionPoint))) continue;
                const std::string at = Index(Member(node->at, "components"), c);
                if (level.complex) {
                    // Complex levels take every tap of the current question as an answer; a
                    // finding level shows its finding look instead of a close-up.
                    if (!level.finding) FeatureArea(level, file, root, *node, *component, at);
                } else if (Flag(*component, "IsErrorPoint") || level.Plain()) {
                    CloseUp(level, file, root, *node, at);
                }
            }
    }

    // Makes sure that the point's close-up has something to take its width from. The area has to
    // be named, and the node it leads to needs a sprite renderer or a sprite mask.
    void FeatureArea(const LevelRecord& level, const std::string& file, const Node& root, const Node& point,
                     const Json& component, const std::string& at) {
        const std::string here = Member(at, "TargetFeatureArea");
        const std::string who = level.Name() + ", point \"" + point.name + "\": ";
        auto it = component.find("TargetFeatureArea");
        if (it == component.end() || it->is_null()) {
            Problem(file, here, who + "no feature area (TargetFeatureArea), so its close-up cannot open");
            return;
        }
        // The reference is written either as a plain path or as an object with a "path" member.
        // Other shapes end the check without a report.
        std::string target;
        if (it->is_string())
            target = it->get<std::string>();
        else if (it->is_object() && it->contains("path") && (*it)["path"].is_string())
            target = (*it)["path"].get<std::string>();
        else
            return;
        // A path that leads to no node gives null, and nothing is reported for it here.
        const Node* area = root.Resolve(target);
        if (area && !area->Has(typeid(SpriteRenderer)) && !area->Has(typeid(SpriteMask)))
            Problem(file, here,
                    who + "the feature area \"" + area->name +
                        "\" has no SpriteRenderer or SpriteMask, so it has no width and the close-up cannot open");
    }

    // Follows the naming rules that tie a point to its close-up: the letter chooses the text list,
    // the number the entry, and the image is a child of the picture named after the point. Point
    // E3 uses the third ErrorPointText entry and the image "F-E3"; P1 uses the first
    // CorrectPointText entry and "F-P1".
    void CloseUp(const LevelRecord& level, const std::string& file, const Node& root, const Node& point,
                 const std::string& at) {
        const std::string& name = point.name;
        const std::string who = level.Name() + ", point \"" + name + "\": ";
        // A name that begins with another letter has no text entry to check, but it still needs
        // its image.
        if (!name.empty() && (name.front() == 'E' || name.front() == 'P')) {
            const bool isError = name.front() == 'E';
            const char* field = isError ? "ErrorPointText" : "CorrectPointText";
            // No number at all and a number below 1 are treated alike. Returning here leaves the
            // image unchecked, since the close-up is skipped for its name already.
            const std::optional<int> n = PointNumber(name, name.front());
            if (!n || *n < 1) {
                Problem(file, at,
                        who + "the name is not \"" + std::string(1, name.front()) +
                            "\" and a number from 1 (the number of its text entry), so its close-up is skipped");
                return;
            }
            const std::vector<TextEntry>& entries = isError ? level.error : level.correct;
            // Numbers start at 1, so a number equal to the size is the last valid one: with three
            // entries E3 passes and E4 is reported.
            if (static_cast<std::size_t>(*n) > entries.size()) {
                Problem(file, at,
                        who + "no " + (isError ? "error" : "correct") + " text entry " + std::to_string(*n) + " (" +
                            field + " of " + level.file + " " + level.at + " has " + std::to_string(entries.size()) +
                            "), so its close-up is skipped");
                return;
            }
            // The list counts from 0, so point E3 asks for entry 2; the test above keeps this in
            // range.
            Localised(level, field, static_cast<std::size_t>(*n - 1), "the point \"" + name + "\"");
        }
        const std::string imageName = "F-" + name;
        const Node* image = nullptr;
        // Only direct children of the picture's root count, and the first one with the name is
        // taken; an image nested deeper is reported as missing.
        for (const Node& child : root.children)
            if (child.name == imageName) {
                image = &child;
                break;
            }
        if (!image)
            Problem(file, at,
                    who + "the picture has no close-up image child \"" + imageName + "\", so its close-up is skipped");
        else if (!image->Has(typeid(SpriteRenderer)))
            Problem(file, image->at,
                    who + "the close-up image \"" + imageName + "\" has no SpriteRenderer, so its close-up is skipped");
    }

    // Entry `i` of the record's text list `field` has a text in the game's language.
    void Localised(const LevelRecord& level, const char* field, std::size_t i, const std::string& user) {
        // Any field name other than ErrorPointText selects the correct texts. The index is not
        // checked here: the callers make sure that the entry exists.
        const TextEntry& entry = (std::string_view(field) == "ErrorPointText" ? level.error : level.correct)[i];
        if (texts.known && entry.readable && !texts.Has(entry.id))
            Problem(level.file, Member(Index(Member(level.at, field), i), "ID"),
                    level.Name() + ": the text \"" + entry.id + "\" of " + user +
                        " has no text in the language sheets, so the identifier is shown instead");
    }

    // Matches feature points with the close-ups they open by their FeatureIndex. Close-ups and
    // points are numbered apart, so a point 2 and a close-up 2 belong together, while two points 2
    // or two close-ups 2 are a clash.
    void FeatureIndexes(const LevelRecord& level, const std::string& file, const std::vector<const Node*>& nodes) {
        std::map<long long, const Node*> roots;
        std::map<long long, const Node*> points;
        std::vector<std::pair<const Node*, long long>> opened;
        const auto index = [](const Json& component) -> std::optional<long long> {
            auto it = component.find("FeatureIndex");
            // A component without the field has the index 0, so two close-ups that both leave it
            // out clash with each other.
            if (it == component.end()) return 0;
            if (!it->is_number_integer()) return std::nullopt;  // the reader reports it
            return it->get<long long>();
        };
        for (const Node* node : nodes)
            for (std::size_t c = 0; c < node->components.size(); ++c) {
                const auto& [type, component] = node->components[c];
                const bool isRoot = Is(type, ContentTypeKind::Component, typeid(LevelFeatureScript));
                const bool isPoint = Is(type, ContentTypeKind::Component, typeid(LevelFeaturePoint));
                if (!isRoot && !isPoint) continue;
                const std::optional<long long> i = index(*component);
                if (!i) continue;
                const std::string at = Member(Index(Member(node->at, "components"), c), "FeatureIndex");
                auto& seen = isRoot ? roots : points;
                // emplace keeps the node that came first, so each later one with the same index is
                // reported against that first one.
                auto [it, added] = seen.emplace(*i, node);
                if (!added)
                    Problem(file, at,
                            level.Name() + ": the " + (isRoot ? "close-ups" : "feature points") + " \"" +
                                it->second->path + "\" and \"" + node->path + "\" share the FeatureIndex " +
                                std::to_string(*i) + "; only the first is used");
                // A point goes on this list even when its index was a duplicate, so each point
                // that leads nowhere is named.
                if (isPoint) opened.emplace_back(node, *i);
            }
        // Done after the walk, because a close-up may stand later in the tree than the point that
        // opens it.
        for (const auto& [node, i] : opened)
            if (!roots.count(i))
                Problem(file, node->at,
                        level.Name() + ": the feature point \"" + node->path + "\" opens the close-up " +
                            std::to_string(i) + ", which no LevelFeatureScript of the picture has");
    }
};

// Takes the level records out of every LevelManager asset, in file order and then list order.
// Records are only copied here; what is wrong with them is left to the Checker.
std::vector<LevelRecord> Records(const fs::path& folder, const std::vector<std::pair<fs::path, Json>>& assets) {
    std::vector<LevelRecord> out;
    std::error_code error;
    for (const auto& [path, asset] : assets) {
        if (!Is(TypeOf(asset), ContentTypeKind::DataAsset, typeid(LevelManager))) continue;
        auto list = asset.find("dataList");
        if (list == asset.end() || !list->is_array()) continue;
        const std::string file = fs::relative(path, folder, error).generic_string();
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& record = (*list)[i];
            // Skipped items do not shift the rest: the place reported for a record is its index in
            // the array as written.
            if (!record.is_object()) continue;
            // A record may leave out its type and is then taken as a LevelInfo; one that states
            // another type is skipped.
            if (record.contains("$type") && !Is(TypeOf(record), ContentTypeKind::DataAsset, typeid(LevelInfo)))
                continue;
            LevelRecord level;
            level.file = file;
            level.at = Index("dataList", i);
            level.id = Text(record, "ID");
            // A MainTemplate that is not an object leaves the key empty, which Level reports as a
            // level without a picture unless it is a mini-game.
            if (auto t = record.find("MainTemplate"); t != record.end() && t->is_object())
                level.mainTemplate = Text(*t, "key");
            level.correct = Entries(record, "CorrectPointText");
            level.error = Entries(record, "ErrorPointText");
            level.finding = Flag(record, "isFindingLevel");
            level.complex = Flag(record, "isComplexLevel");
            level.item = Flag(record, "isItemLevel");
            level.targetScene = Text(record, "targetSceneName");
            // The target scene alone makes a level a mini-game; the other flags are then not
            // looked at.
            level.miniGame = !IsBlank(level.targetScene);
            out.push_back(std::move(level));
        }
    }
    return out;
}

// The "$name"s of the scene records of every scene manager asset; none when there is no such
// asset (a partial content folder).
std::optional<std::set<std::string>> SceneNames(const std::vector<std::pair<fs::path, Json>>& assets) {
    std::optional<std::set<std::string>> names;
    for (const auto& [path, asset] : assets) {
        if (!Is(TypeOf(asset), ContentTypeKind::DataAsset, typeid(SceneInfoManager))) continue;
        // From here on the result is a set, even if it stays empty. That differs from no result:
        // an empty set means that no scene exists, so every mini-game level is reported, while no
        // result switches the scene check off.
        if (!names) names.emplace();
        auto list = asset.find("sceneInfoList");
        if (list == asset.end() || !list->is_array()) continue;
        for (const Json& scene : *list)
            if (scene.is_object()) names->insert(Text(scene, "$name"));
    }
    return names;
}

// The data assets below the folder's Assets/ that read as JSON objects, by path.
std::vector<std::pair<fs::path, Json>> DataAssets(const fs::path& folder) {
    // The file calls in this function that take `error` report through it instead of throwing. A
    // folder that cannot be opened gives no assets, and an error during the walk ends it with what
    // was found so far.
    std::vector<std::pair<fs::path, Json>> dataAssets;
    std::error_code error;
    const fs::path assets = folder / std::string(ContentLayout::AssetsFolder);
    if (!fs::is_directory(assets, error)) return dataAssets;
    for (fs::recursive_directory_iterator it(assets, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string relative = fs::relative(it->path(), folder, error).generic_string();
        // Both the file ending and the kind that the content layout gives the path have to say
        // data asset.
        if (error || !relative.ends_with(".asset.json") || ContentLayout::KindOfFile(relative) != AssetKind::DataAsset)
            continue;
        if (std::optional<Json> json = ReadJson(it->path())) dataAssets.emplace_back(it->path(), std::move(*json));
    }
    // A directory walk comes in no fixed order. Sorting by path keeps the reports in the same
    // order on every machine, and also the choice of the first text when two controllers give the
    // same identifier.
    std::sort(dataAssets.begin(), dataAssets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return dataAssets;
}

}  // namespace

// Hands Run to the validator as a folder check; until this is called the validator does not know
// of it.
void LevelContentCheck::Register() { ContentValidator::AddFolderCheck("level content", &LevelContentCheck::Run); }

// Gives the same texts that the level checks use, for other callers. The result is empty-handed,
// rather than a partial map, when a sheet could not be read, so a caller never mistakes an unread
// text for a missing one.
std::optional<std::map<std::string, std::string>> LevelContentCheck::GameTexts(const fs::path& folder) {
    TextTable table = ReadTexts(folder, DataAssets(folder));
    if (!table.known) return std::nullopt;
    // The move is written out because a member of a local object is not moved on return by itself;
    // the whole map would be copied.
    return std::move(table.texts);
}

// Returns early when the folder has no data assets or no levels, before the language sheets are
// read, so a partial content folder costs little and yields no reports from this check.
void LevelContentCheck::Run(const fs::path& folder, std::vector<ContentProblem>& problems) {
    const std::vector<std::pair<fs::path, Json>> dataAssets = DataAssets(folder);
    if (dataAssets.empty()) return;
    const std::vector<LevelRecord> levels = Records(folder, dataAssets);
    if (levels.empty()) return;
    const TextTable texts = ReadTexts(folder, dataAssets);
    const std::optional<std::set<std::string>> scenes = SceneNames(dataAssets);
    Checker checker{folder, texts, scenes, problems, {}, {}};
    // A separate pass, so that all identifiers are known before the first picture is examined.
    for (const LevelRecord& level : levels) checker.levelIds.insert(level.id);
    for (const LevelRecord& level : levels) checker.Level(level);
}

}  // namespace tx
