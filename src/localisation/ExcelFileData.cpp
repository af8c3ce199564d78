/*
 * Loads a language sheet from CSV text or from a JSON data asset and hands it out as an
 * ExcelFileData. CSV text is parsed, turned into data asset JSON and passed to the same loader
 * family as JSON files, so both forms end in AsSheets, which checks the type.
 */
#include "localisation/ExcelFileData.h"

#include "platform/content/ContentLayout.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/content/SheetFile.h"

namespace tx {
namespace {

// Passes ownership on only when the asset has the right type. Another type is reported and
// destroyed with `asset`; a null asset stays null and adds no problem here.
std::unique_ptr<ExcelFileData> AsSheets(std::unique_ptr<DataAsset> asset, const std::string& source,
                                        std::vector<ContentProblem>* problems) {
    if (!asset) return nullptr;
    if (auto* sheets = dynamic_cast<ExcelFileData*>(asset.get())) {
        // Given up only after the cast succeeded, so the object has one owner at a time.
        asset.release();
        return std::unique_ptr<ExcelFileData>(sheets);
    }
    ContentProblem::Deliver({{source, "", "is a data asset of another type, not a language sheet (ExcelFileData)"}},
                            problems);
    return nullptr;
}

}  // namespace

std::unique_ptr<ExcelFileData> ExcelFileData::FromSheetText(std::string_view text, const std::string& source,
                                                            std::vector<ContentProblem>* problems) {
    std::vector<ContentProblem> found;
    const SheetFile::Sheet sheet = SheetFile::Parse(text, source, found);
    // Delivered before the asset is built, so parse problems are reported even when loading then
    // fails.
    ContentProblem::Deliver(found, problems);
    const std::string name = ContentLayout::NameOfKey(ContentLayout::KeyOfFile(source));
    return AsSheets(DataAssetLoader::Load(SheetFile::ToDataAssetJson(sheet), source, name, problems), source, problems);
}

std::unique_ptr<ExcelFileData> ExcelFileData::LoadFromContent(const std::filesystem::path& contentFolder,
                                                              const std::string& key,
                                                              std::vector<ContentProblem>* problems) {
    const std::filesystem::path sheetFile = ContentLayout::SheetFileOfKey(contentFolder, key);
    std::error_code error;
    // The CSV sheet wins when both forms exist. The error code overload makes a failed file query
    // count as "no file" instead of throwing.
    if (!sheetFile.empty() && std::filesystem::is_regular_file(sheetFile, error)) {
        auto text = ContentProblem::ReadFile(sheetFile, "language sheet", problems);
        // A sheet that exists but cannot be read ends the load; the JSON form is not tried in its
        // place.
        if (!text) return nullptr;
        return FromSheetText(*text, std::filesystem::relative(sheetFile, contentFolder, error).generic_string(),
                             problems);
    }
    const std::filesystem::path assetFile = ContentLayout::FileOfKey(contentFolder, key);
    // A key of another asset kind is refused even when a file of that name exists.
    if (ContentLayout::KindOfKey(key) != AssetKind::DataAsset || !std::filesystem::is_regular_file(assetFile, error)) {
        ContentProblem::Deliver({{key, "", "there is no language sheet of this key in " + contentFolder.string()}},
                                problems);
        return nullptr;
    }
    return AsSheets(DataAssetLoader::LoadFile(assetFile, problems), key, problems);
}

}  // namespace tx
