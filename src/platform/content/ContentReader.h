#pragma once
// Inside the content folder only: the one JSON walk that both builds content (templates,
// data assets) and checks it without building anything (the validator). With a null
// destination a value is only checked; problems are collected either way.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/TypeDescriptor.h"

namespace tx {

class DataAsset;

namespace content_detail {

using Json = nlohmann::ordered_json;

// A reference read from content, resolved once the whole file has been read.
struct PendingRef {
    std::string jsonPath;
    std::string target;     // object path from the template root, or a data asset's name
    std::string component;  // object references: the component type named, or empty
    const ValueType* type = nullptr;
    void* field = nullptr;  // null when only checking
};

// A data asset of the file being read (the file's own and the ones nested in its fields).
struct NamedAsset {
    std::string name;
    const TypeDescriptor* type = nullptr;
    DataAsset* object = nullptr;  // null when only checking
    std::string jsonPath;
};

class ReadContext {
public:
    ReadContext(std::string file, bool build, bool inTemplate)
        : file_(std::move(file)), build_(build), inTemplate_(inTemplate) {}

    const std::string& File() const { return file_; }
    bool Build() const { return build_; }
    bool InTemplate() const { return inTemplate_; }

    // The validator's list of the folder's assets: keys are then checked against it.
    void SetKnownKeys(const std::map<std::string, AssetKind, std::less<>>* keys) { keys_ = keys; }
    const std::map<std::string, AssetKind, std::less<>>* KnownKeys() const { return keys_; }

    void Problem(std::string path, std::string message, int line = 0, int column = 0);

    // Nesting guard: false (with a problem) when values nest too deeply to be content.
    static constexpr int MaxDepth = 200;
    bool Enter(const std::string& path) {
        if (depth_ >= MaxDepth) {
            if (!tooDeep_)
                Problem(path,
                        "values nest more than " + std::to_string(MaxDepth) + " levels deep; the rest is left out");
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }
    void Leave() { --depth_; }
    std::vector<ContentProblem>& Problems() { return problems_; }

    std::vector<PendingRef> objectRefs;
    std::vector<PendingRef> dataRefs;
    std::vector<NamedAsset> dataAssets;

private:
    std::string file_;
    bool build_;
    bool inTemplate_;
    const std::map<std::string, AssetKind, std::less<>>* keys_ = nullptr;
    std::vector<ContentProblem> problems_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

// Parses JSON text; bad JSON (with line and column) and keys that appear twice in one object
// are problems. Nothing when the text is no JSON at all.
std::optional<Json> ParseJson(std::string_view text, ReadContext& context);

// Reads `json` as a value of `type` into `destination` (null: only checks).
void ReadValue(const Json& json, const ValueType& type, void* destination, std::optional<AssetKind> keyKind,
               const std::string& path, ReadContext& context);
// Reads the fields of an object of `type` (keys starting with '$' are the caller's: only
// those in `reserved` and "$comment" are allowed).
void ReadFields(const Json& json, const TypeDescriptor& type, void* destination, const std::string& path,
                ReadContext& context, std::initializer_list<std::string_view> reserved);
// Reads [x, y(, z)] or {"x": …, …}; the parts not given keep their value. False (and `value`
// unchanged) when there is a problem.
bool ReadVector3(const Json& json, Vector3& value, const std::string& path, ReadContext& context);
// Checks an asset key against the folder's assets (when known) and the kind it must name.
void CheckKey(const std::string& key, AssetKind kind, const std::string& path, ReadContext& context);

// Resolves the data-asset references against the file's data assets.
void ResolveDataRefs(ReadContext& context);

// JSON paths: "a.b", "a[2]".
std::string Member(const std::string& path, std::string_view key);
std::string Index(const std::string& path, std::size_t index);
// What a JSON value is, for messages: "the number 3", "the text \"abc\"", "a list", ...
std::string Describe(const Json& json);
// " (did you mean \"X\"?)" for the nearest candidate, or nothing.
std::string Suggest(std::string_view wrong, const std::vector<std::string>& candidates);
// "A, B, C" (at most a few, then "…").
std::string ListNames(const std::vector<std::string>& names, std::size_t most = 12);

}  // namespace content_detail
}  // namespace tx
