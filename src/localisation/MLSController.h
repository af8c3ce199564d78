#pragma once
// The string table of the game: every text the player reads, by identifier, in the current
// language. The controller is a data asset ("Assets/Localisation/MLSController.asset"): it
// names the local sheets (targetExcels), the remote sheet bundles (remoteAssets), the language
// of each sheet column (languageOrder) and the picture folder of each language.
//
// Start-up, in order:
//   controller->Initialize();                       // local sheets read at once: texts work
//   controller->LoadRemoteAssets().Subscribe(...);  // remote rows merged, then one Unit
// The language is chosen at start (the player's choice, Simplified Chinese by default) and
// stays until the next start; the table only grows.
//
// A sheet's header names the language of each of its columns, so one sheet can hold every
// language or one language only (Strings.sheet.csv holds Simplified Chinese, Strings_English
// the English texts). A text missing or blank in the current language falls back to the
// game's own language, Simplified Chinese; only a text missing from every sheet
// shows "ID-" + identifier. Blank means empty or Unicode white space only (U+3000, U+00A0 …).
//
// Local sheets are read from the content folder the controller was read from (FromContent,
// SetContentFolder); remote ones come through the asset system (AssetsHandler). A sheet is
// a "….sheet.csv" file or an ExcelFileData asset (see ExcelFileData).
//
// Data faults never stop the game: an identifier that is already in the table keeps its
// first text (local before remote) and is logged with both sheets; a missing sheet is logged
// by its key. Static state belongs to the running engine. Main loop only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "localisation/ExcelFileData.h"
#include "localisation/MLSControllerRef.h"
#include "localisation/SupportLanguageType.h"
#include "platform/assets/Sprite.h"
#include "platform/content/AssetKey.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/scene/DataAsset.h"
#include "scenes/AssetLoad.h"

namespace tx {

class MLSController : public DataAsset {
public:
    static constexpr const char* kDefaultKey = "Assets/Localisation/MLSController.asset";

    MLSController() : DataAsset("MLSController") {}
    ~MLSController() override;

    // ---- Configuration ---------------------------------------------------------------------
    std::vector<AssetKey> targetExcels;                  // local sheets (ExcelFileData keys)
    std::vector<MLSControllerRef> remoteAssets;          // remote sheet bundles
    std::vector<SupportLanguageType> languageOrder;      // the language of each sheet column
    std::vector<std::string> multiLanguageSpriteFolder;  // per entry of languageOrder: picture key folder

    static void Reflect(TypeInfo<MLSController>& t);

    // Reads the controller of `key` from a content folder, remembering the folder for the
    // local sheets. Null, with the problems logged, when it cannot be read.
    static std::unique_ptr<MLSController> FromContent(const std::filesystem::path& contentFolder,
                                                      const std::string& key = kDefaultKey);
    void SetContentFolder(std::filesystem::path folder) { contentFolder_ = std::move(folder); }
    const std::filesystem::path& ContentFolder() const { return contentFolder_; }

    // ---- Start-up --------------------------------------------------------------------------
    // Makes this the controller, fixes the language (`language`, Simplified Chinese unless the
    // player chose another), sets the typing speed to 8 and builds the table from the local
    // sheets in order. Running it again starts the table over: the remote rows are gone until
    // LoadRemoteAssets merges them again. A language that is not in languageOrder is logged
    // and Simplified Chinese is used.
    void Initialize(SupportLanguageType language = SupportLanguageType::简体中文);
    // Starts loading every remote bundle that is not merged yet (all at once) and merges the
    // rows of each as it arrives. The stream yields one Unit and completes once all are
    // merged (at once when there are none, or when they were merged before). When a bundle or
    // one of its sheets cannot be loaded, the stream fails naming it once the other loads are
    // over; OnInitFinish stays false and a later call loads only what is still missing.
    Observable<Unit> LoadRemoteAssets();

    // ---- Texts -----------------------------------------------------------------------------
    // The table's text for `id` in the current language, else in the fallback language
    // (Simplified Chinese); empty when neither has a text that is not blank.
    std::string GetString(const std::string& id) const;
    // true for a text that is empty or only Unicode white space (spaces, tabs, line breaks,
    // U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF).
    static bool IsBlankText(const std::string& text);
    // The key of the sheet that gave `id` in the current language, else in the fallback
    // language (empty when none did).
    std::string SheetOf(const std::string& id) const;
    std::size_t Count() const;
    // The current controller's text for `id`, or "ID-" + id (logged once per identifier,
    // naming the sheets looked in) when it is missing, empty or only blanks. This is what the
    // game manager's GetMls returns.
    static std::string GetLocalizedString(const std::string& id);
    // The current controller's format text of `id` filled with `args`; `builtIn` filled with
    // them when there is no controller or no text, or when the sheet's text cannot be used
    // (logged with the identifier).
    static std::string FormatText(const std::string& id, std::string_view builtIn,
                                  std::initializer_list<FormatArg> args);

    // ---- Pictures --------------------------------------------------------------------------
    // The current language's picture for `spName`: null at once in Simplified Chinese (the
    // default pictures stay); otherwise the sprite "<folder of the language>/<spName>.png",
    // loaded once and kept, or null (logged with the name) when it cannot be loaded. One
    // value, then completion.
    Observable<Sprite*> GetMultiLanguageSprite(const std::string& spName);

    // ---- Class-level state -----------------------------------------------------------------
    static MLSController* Instance();
    static SupportLanguageType CurrentLanguage();  // UNKNOWN before Initialize
    static float DoTextSpeed();                    // 0 before Initialize, then 8
    // true once the remote rows are merged (at once when they are), then completion.
    static Observable<bool> OnInitFinish();
    static bool IsInitFinished();
    // One Unit each time Initialize has built the table and each time remote rows are merged
    // into it (never before: labels made earlier show their texts again then).
    static Observable<Unit> OnTableBuilt();
    // The language is fixed by Initialize; only tools and tests change it afterwards (to see
    // the per-language pictures of another column).
    static void SetCurrentLanguage(SupportLanguageType language);

private:
    struct RemoteMerge;
    int ColumnIndex() const;
    // The column of `language` in `sheet`: by its header when it names its languages, else by
    // languageOrder; -1 when the sheet has none.
    int ColumnOf(const ExcelSheetData& sheet, SupportLanguageType language) const;
    SupportLanguageType FallbackLanguage() const;  // Simplified Chinese
    void AddRows(const ExcelFileData& file, const std::string& sheetKey, bool remote);
    void StartRemote(const std::shared_ptr<RemoteMerge>& merge, std::size_t index);
    void MergeRemote(const std::shared_ptr<RemoteMerge>& merge, std::size_t index, MLSController_Remote* remote);
    void FinishRemote(const std::shared_ptr<RemoteMerge>& merge, std::size_t index, std::string error);
    std::string SheetList() const;

    std::filesystem::path contentFolder_;
    struct Column {
        std::unordered_map<std::string, std::string> texts;    // identifier → text
        std::unordered_map<std::string, std::string> sources;  // identifier → sheet key
    };
    Column table_;                        // the current language's texts
    Column fallback_;                     // the fallback language's (empty when it is the current one)
    std::vector<std::string> sheetKeys_;  // every sheet merged, in order
    std::vector<bool> remoteMerged_;
    std::shared_ptr<RemoteMerge> merge_;
    std::map<std::string, AssetLoad> spriteLoads_;
    mutable std::set<std::string> reportedMissing_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tx
