/*
 * Builds the table from identifiers to texts and answers text and picture requests from it.
 * Initialize makes the controller the sole instance, sets the language and reads the local sheets;
 * LoadRemoteAssets then merges the remote bundles through the same AddRows. Lookups try the
 * current language, then Simplified Chinese, and GetLocalizedString shows the identifier when both
 * fail. The language, text speed and signals are kept per engine and shared by its controllers,
 * while the rows belong to one controller.
 */
#include "localisation/MLSController.h"

#include <algorithm>

#include "platform/content/DataAssetLoader.h"
#include "platform/content/ContentLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/Subject.h"
#include "platform/scene/SoleInstance.h"
#include "scenes/AssetsHandler.h"

namespace tx {
namespace {

// The controller's class-level state, one per engine.
struct MlsStatics {
    explicit MlsStatics(Engine&) {}
    // Keeps its last value, so a subscriber that comes after the merge still learns that it has
    // finished.
    BehaviorSubject<bool> onInitFinish{false};
    Subject<Unit> tableBuilt;
    SupportLanguageType currentLanguage = SupportLanguageType::UNKNOWN;
    float doTextSpeed = 0;
};

// Null when no engine is running; callers must test for it and give a neutral answer.
MlsStatics* Statics() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<MlsStatics>() : nullptr;
}

}  // namespace

// One run of LoadRemoteAssets: what is still loading and how it ends.
struct MLSController::RemoteMerge {
    // Bundles that have neither merged nor failed yet; the run ends when this reaches 0.
    int pending = 0;
    bool done = false;
    std::vector<std::string> errors;
    Subject<Unit> outcome;

    // `self` keeps the run alive for as long as the stream exists. A finished run answers from
    // `done` and `errors`, since its subject has already fired and would give a late subscriber no
    // value.
    Observable<Unit> Outcome(std::shared_ptr<RemoteMerge> self) {
        return Observable<Unit>::Create([self](const Observer<Unit>& o) -> Disposable {
            if (self->done) {
                if (self->errors.empty()) {
                    o.OnNext(Unit{});
                    o.OnCompleted();
                } else {
                    o.OnError(std::make_exception_ptr(std::runtime_error(self->Error())));
                }
                return Disposable();
            }
            return self->outcome.Subscribe(o);
        });
    }
    // Errors "a" and "b" give "remote language sheets not merged: a; b".
    std::string Error() const {
        std::string text = "remote language sheets not merged: ";
        for (std::size_t i = 0; i < errors.size(); ++i) text += (i ? "; " : "") + errors[i];
        return text;
    }
};

void MLSController::Reflect(TypeInfo<MLSController>& t) {
    t.Field("targetExcels", &MLSController::targetExcels, AssetKind::DataAsset)
        .Field("remoteAssets", &MLSController::remoteAssets)
        .Field("languageOrder", &MLSController::languageOrder)
        .Field("multiLanguageSpriteFolder", &MLSController::multiLanguageSpriteFolder);
}

// Gives back the picture loads, which are held for the controller's whole life, and any bundle
// still loading. Nothing is released when no engine is running.
MLSController::~MLSController() {
    if (!Engine::TryCurrent()) return;
    for (auto& [key, load] : spriteLoads_) load.Release();
    for (MLSControllerRef& ref : remoteAssets) ref.ReleaseRemote();
}

std::unique_ptr<MLSController> MLSController::FromContent(const std::filesystem::path& contentFolder,
                                                          const std::string& key) {
    const std::filesystem::path file = ContentLayout::FileOfKey(contentFolder, key);
    std::unique_ptr<DataAsset> asset = DataAssetLoader::LoadFile(file);
    auto* controller = dynamic_cast<MLSController*>(asset.get());
    // The cast is also null for a failed load, so the type error is logged only when there is an
    // asset.
    if (!controller) {
        if (asset) Log::Error(file.string() + ": is not an MLSController asset");
        return nullptr;
    }
    // Ownership moves to `result` only after the cast has succeeded.
    asset.release();
    std::unique_ptr<MLSController> result(controller);
    // Initialize reads the local sheets from this folder and logs an error for each of them when
    // it is empty.
    result->SetContentFolder(contentFolder);
    return result;
}

MLSController* MLSController::Instance() { return SoleInstance<MLSController>::Get(); }

SupportLanguageType MLSController::CurrentLanguage() {
    MlsStatics* s = Statics();
    return s ? s->currentLanguage : SupportLanguageType::UNKNOWN;
}

float MLSController::DoTextSpeed() {
    MlsStatics* s = Statics();
    return s ? s->doTextSpeed : 0.0f;
}

void MLSController::SetCurrentLanguage(SupportLanguageType language) {
    if (MlsStatics* s = Statics()) s->currentLanguage = language;
}

// Yields once: at once when the merge has already finished, else when it does. Without an engine
// the stream stays silent.
Observable<bool> MLSController::OnInitFinish() {
    MlsStatics* s = Statics();
    if (!s) return Observable<bool>::Never();
    return s->onInitFinish.AsObservable().Where([](bool finished) { return finished; }).First();
}

// Fires after Initialize and again after each merged bundle, so shown texts can be looked up anew.
// Earlier builds are not replayed to a new subscriber.
Observable<Unit> MLSController::OnTableBuilt() {
    MlsStatics* s = Statics();
    return s ? s->tableBuilt.AsObservable() : Observable<Unit>::Never();
}

bool MLSController::IsInitFinished() {
    MlsStatics* s = Statics();
    return s && s->onInitFinish.Value();
}

int MLSController::ColumnIndex() const {
    const auto it = std::find(languageOrder.begin(), languageOrder.end(), CurrentLanguage());
    return it == languageOrder.end() ? -1 : static_cast<int>(it - languageOrder.begin());
}

bool MLSController::IsBlankText(const std::string& text) { return IsBlank(text); }

// Counts identifiers, not texts: with a, b in the table and b, c in the fallback the result is 3.
std::size_t MLSController::Count() const {
    std::size_t count = table_.texts.size();
    for (const auto& [id, text] : fallback_.texts)
        if (!table_.texts.contains(id)) ++count;
    return count;
}

SupportLanguageType MLSController::FallbackLanguage() const { return SupportLanguageType::简体中文; }

// A sheet's own header decides; languageOrder serves only sheets without one. For English, a sheet
// with the header "English" gives 0 even if English is second in languageOrder, where a sheet
// without header gives 1. The result is -1 when the language is absent.
int MLSController::ColumnOf(const ExcelSheetData& sheet, SupportLanguageType language) const {
    if (!sheet.languages.empty()) {
        const auto it = std::find(sheet.languages.begin(), sheet.languages.end(), LanguageName(language));
        return it == sheet.languages.end() ? -1 : static_cast<int>(it - sheet.languages.begin());
    }
    const auto it = std::find(languageOrder.begin(), languageOrder.end(), language);
    return it == languageOrder.end() ? -1 : static_cast<int>(it - languageOrder.begin());
}

// Starts the table afresh and can be called again, for example for another language. Local rows
// are ready on return; the remote ones need LoadRemoteAssets afterwards.
void MLSController::Initialize(SupportLanguageType language) {
    MlsStatics* s = Statics();
    if (!s) {
        Log::Error("MLSController.Initialize: there is no running engine");
        return;
    }
    SoleInstance<MLSController>::Set(this);
    // The device language is not consulted: the game speaks Simplified Chinese unless the
    // player chose another language.
    if (language != SupportLanguageType::简体中文 &&
        std::find(languageOrder.begin(), languageOrder.end(), language) == languageOrder.end()) {
        Log::Error("MLSController " + Name() + ": the language " + std::string(LanguageName(language)) +
                   " is not in languageOrder; " + std::string(LanguageName(SupportLanguageType::简体中文)) +
                   " is used");
        language = SupportLanguageType::简体中文;
    }
    // Set before any sheet is read, because ColumnIndex and AddRows take the language from here.
    s->currentLanguage = language;
    s->doTextSpeed = 8;
    table_ = Column{};
    fallback_ = Column{};
    sheetKeys_.clear();
    reportedMissing_.clear();
    // The cleared table has lost the remote rows, so every bundle counts as not merged again.
    remoteMerged_.assign(remoteAssets.size(), false);
    merge_.reset();
    if (s->onInitFinish.Value()) s->onInitFinish.OnNext(false);  // the remote rows are to be merged again

    const int column = ColumnIndex();
    // Possible only for Simplified Chinese, as another language missing from languageOrder was
    // replaced above.
    if (column < 0)
        Log::Error("MLSController " + Name() + ": the language " + std::string(LanguageName(CurrentLanguage())) +
                   " is not in languageOrder; every text shows its identifier");
    for (const AssetKey& key : targetExcels) {
        std::unique_ptr<ExcelFileData> file;
        if (contentFolder_.empty())
            Log::Error("MLSController " + Name() + ": no content folder to read the sheet " + key.key + " from");
        else
            file = ExcelFileData::LoadFromContent(contentFolder_, key.key);
        // One missing sheet is logged and the rest are still read.
        if (!file) {
            Log::Error("MLSController " + Name() + ": the local sheet " + key.key +
                       " is missing; its texts show their identifiers");
            continue;
        }
        AddRows(*file, key.key, false);
    }
    Log::Info("language table: " + std::string(LanguageName(language)) + ", " + std::to_string(Count()) + " texts");
    // Sent after the last local sheet, so listeners find all local rows in place.
    s->tableBuilt.OnNext(Unit{});
}

// Adds a file's rows to the current language's table and to the Chinese fallback. The first text
// of an identifier stays, so the order of the calls decides which sheet wins.
void MLSController::AddRows(const ExcelFileData& file, const std::string& sheetKey, bool remote) {
    sheetKeys_.push_back(sheetKey);
    const SupportLanguageType current = CurrentLanguage();
    const SupportLanguageType fallback = FallbackLanguage();
    const auto add = [&](Column& into, int column, SupportLanguageType language, const ColData& data) {
        // The sheet does not have this language, which is normal when there is one sheet per
        // language.
        if (column < 0) return;
        // The header promises more columns than this row has, so only this row is left out.
        if (column >= data.Count()) {
            Log::Error("language sheet " + sheetKey + ": row \"" + data.id + "\" has no " +
                       std::string(LanguageName(language)) + " column");
            return;
        }
        // A blank first text also holds its place: a later sheet cannot fill it, though GetString
        // can still take the fallback's text.
        if (auto found = into.sources.find(data.id); found != into.sources.end()) {
            Log::Error(std::string(remote ? "remote " : "") + "language sheet " + sheetKey + ": identifier \"" +
                       data.id + "\" is already in the table from " + found->second + " (" +
                       std::string(LanguageName(language)) + "); the first text stays");
            return;
        }
        into.texts.emplace(data.id, data[column]);
        into.sources.emplace(data.id, sheetKey);
    };
    for (const ExcelSheetData& sheet : file.sheets) {
        const int column = ColumnOf(sheet, current);
        // With Chinese as the current language the fallback would repeat the table, so -1 leaves
        // it empty.
        const int fallbackColumn = fallback == current ? -1 : ColumnOf(sheet, fallback);
        for (const ColData& data : sheet.sheetData) {
            add(table_, column, current, data);
            add(fallback_, fallbackColumn, fallback, data);
        }
    }
}

// A blank text counts as missing, so an English row with an empty cell shows the Chinese text. The
// result is empty when neither language has one.
std::string MLSController::GetString(const std::string& id) const {
    if (const auto it = table_.texts.find(id); it != table_.texts.end() && !IsBlankText(it->second)) return it->second;
    if (const auto it = fallback_.texts.find(id); it != fallback_.texts.end() && !IsBlankText(it->second))
        return it->second;
    return std::string();
}

// Tells a blank text from an unknown identifier: the sheet is found even when its text is blank,
// and the result is empty only when no row was added.
std::string MLSController::SheetOf(const std::string& id) const {
    if (const auto it = table_.sources.find(id); it != table_.sources.end()) return it->second;
    const auto it = fallback_.sources.find(id);
    return it == fallback_.sources.end() ? std::string() : it->second;
}

std::string MLSController::SheetList() const {
    if (sheetKeys_.empty()) return "no sheets";
    std::string list;
    for (std::size_t i = 0; i < sheetKeys_.size(); ++i) list += (i ? ", " : "") + sheetKeys_[i];
    return list;
}

// Gives "ID-title" for the identifier "title" when no usable text exists, so a gap is visible on
// screen and the caller never gets a blank.
std::string MLSController::GetLocalizedString(const std::string& id) {
    const std::string fallback = "ID-" + id;
    MLSController* controller = Instance();
    if (!controller) {
        Log::Warning("text \"" + id + "\" asked for before the language table exists; showing \"" + fallback + "\"");
        return fallback;
    }
    std::string text = controller->GetString(id);
    if (!IsBlankText(text)) return text;
    // Logged once per identifier until the next Initialize, as a text may be asked for many times.
    if (controller->reportedMissing_.insert(id).second) {
        const std::string sheet = controller->SheetOf(id);
        if (sheet.empty())
            Log::Warning("text \"" + id + "\" is in no language sheet (" + controller->SheetList() + "); showing \"" +
                         fallback + "\"");
        else
            Log::Warning("text \"" + id + "\" of language sheet " + sheet + " is empty in " +
                         std::string(LanguageName(CurrentLanguage())) + "; showing \"" + fallback + "\"");
    }
    return fallback;
}

// Uses the sheet's text as the format and `builtIn` when that text is missing, blank or malformed.
// Unlike GetLocalizedString it logs no missing text, as the built-in one is a full substitute.
std::string MLSController::FormatText(const std::string& id, std::string_view builtIn,
                                      std::initializer_list<FormatArg> args) {
    if (const MLSController* controller = Instance())
        if (const std::string format = controller->GetString(id); !format.empty()) {
            try {
                return TextFormat::Format(format, args);
            } catch (const FormatError& e) {
                Log::Error("language sheet text " + id + " \"" + format + "\" cannot be used (" + e.what() +
                           "); the built-in text shows");
            }
        }
    // Outside the try block, so a format error in the built-in text reaches the caller.
    return TextFormat::Format(builtIn, args);
}

// Yields the picture for the current language, or null for "keep the default picture". The folder
// is taken by the language's position in languageOrder, so both lists must be in the same order:
// position 1, folder "Pics/en" and name "logo" give "Pics/en/logo.png".
Observable<Sprite*> MLSController::GetMultiLanguageSprite(const std::string& spName) {
    const SupportLanguageType language = CurrentLanguage();
    // The default pictures serve Simplified Chinese, so nothing is loaded.
    if (language == SupportLanguageType::简体中文) return Observable<Sprite*>::Return(nullptr);
    const int column = ColumnIndex();
    if (column < 0 || static_cast<std::size_t>(column) >= multiLanguageSpriteFolder.size()) {
        Log::Error("multi-language picture \"" + spName + "\": no picture folder for " +
                   std::string(LanguageName(language)) + " in MLSController " + Name());
        return Observable<Sprite*>::Return(nullptr);
    }
    const std::string key = multiLanguageSpriteFolder[static_cast<std::size_t>(column)] + "/" + spName + ".png";
    // A new key gets an empty load, which the next line starts; later requests for the same
    // picture share it.
    AssetLoad& load = spriteLoads_[key];
    if (!load.IsValid()) load = AssetsHandler::Load(key);
    return load.Completed().First().Select([spName, key](Object* object) -> Sprite* {
        auto* sprite = dynamic_cast<Sprite*>(object);
        if (!sprite)
            Log::Error("multi-language picture \"" + spName + "\" could not be loaded (" + key +
                       "); the default stays");
        return sprite;
    });
}

// Merges the bundles that are still missing and reports the end of the run. A call after success
// yields at once, a call during a run joins it, and a call after a failure tries only the bundles
// that failed.
Observable<Unit> MLSController::LoadRemoteAssets() {
    MlsStatics* s = Statics();
    if (!s)
        return Observable<Unit>::Throw(
            std::runtime_error("MLSController.LoadRemoteAssets: there is no running engine"));
    if (s->onInitFinish.Value()) return Observable<Unit>::Return(Unit{});
    if (merge_ && !merge_->done) return merge_->Outcome(merge_);
    // Covers a call without a matching Initialize, so the indexing below stays within range.
    if (remoteMerged_.size() != remoteAssets.size()) remoteMerged_.assign(remoteAssets.size(), false);

    auto merge = std::make_shared<RemoteMerge>();
    merge_ = merge;
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < remoteAssets.size(); ++i)
        if (!remoteMerged_[i]) missing.push_back(i);
    // The full count is set before any load starts. A bundle that finishes at once would otherwise
    // end the run while others have not begun. With 3 bundles and the second already merged,
    // `missing` is 0 and 2 and the count is 2.
    merge->pending = static_cast<int>(missing.size());
    // No bundle would call FinishRemote, so the run is closed here.
    if (missing.empty()) {
        merge->done = true;
        s->onInitFinish.OnNext(true);
        return merge->Outcome(merge);
    }
    for (std::size_t index : missing) StartRemote(merge, index);
    // If all loads ended during the loop, the run is already done and Outcome replays its result.
    return merge->Outcome(merge);
}

void MLSController::StartRemote(const std::shared_ptr<RemoteMerge>& merge, std::size_t index) {
    // The callbacks hold the controller as a plain pointer, so they test this token first and do
    // nothing once the controller is gone.
    std::weak_ptr<int> alive = alive_;
    MLSController* self = this;
    remoteAssets[index].LoadRemote().First().Subscribe(
        [alive, self, merge, index](MLSController_Remote* remote) {
            if (alive.expired()) return;
            self->MergeRemote(merge, index, remote);
        },
        [alive, self, merge, index](std::exception_ptr error) {
            if (alive.expired()) return;
            std::string reason = "the load failed";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                // An error that is not a std::exception keeps the general reason.
                reason = e.what();
            } catch (...) {
            }
            self->FinishRemote(merge, index, self->remoteAssets[index].key + ": " + reason);
        });
}

// Loads the sheets a bundle names and adds their rows when all have arrived. Each path through it
// ends in one FinishRemote call, which the run's count relies on.
void MLSController::MergeRemote(const std::shared_ptr<RemoteMerge>& merge, std::size_t index,
                                MLSController_Remote* remote) {
    MLSControllerRef& ref = remoteAssets[index];
    if (!remote) {
        const std::string reason = ref.LoadError();
        FinishRemote(merge, index,
                     ref.key + ": " + (reason.empty() ? "it is not an MLSController_Remote asset" : reason));
        return;
    }
    // Every sheet of the bundle is loaded before any row is merged, so a bundle is merged whole
    // or not at all (and a retry adds no duplicates).
    struct Sheets {
        std::vector<std::string> keys;
        std::vector<AssetLoad> loads;
        std::vector<Object*> results;
        int remaining = 0;
    };
    // Shared by the callbacks, so it outlives this call while the sheets load.
    auto sheets = std::make_shared<Sheets>();
    for (const AssetKey& key : remote->targetExcels) sheets->keys.push_back(key.key);
    sheets->results.assign(sheets->keys.size(), nullptr);
    sheets->remaining = static_cast<int>(sheets->keys.size());
    std::weak_ptr<int> alive = alive_;
    MLSController* self = this;
    // Runs once, after the last sheet. It collects the errors of all sheets first and adds rows
    // only when there are none.
    auto finish = [alive, self, merge, index, sheets]() {
        if (alive.expired()) return;
        std::string error;
        for (std::size_t i = 0; i < sheets->keys.size(); ++i)
            if (!dynamic_cast<ExcelFileData*>(sheets->results[i])) {
                const std::string reason = sheets->loads[i].Error();
                error += (error.empty() ? "" : "; ") + sheets->keys[i] + ": " +
                         (reason.empty() ? "it is not a language sheet (ExcelFileData)" : reason);
            }
        if (error.empty()) {
            for (std::size_t i = 0; i < sheets->keys.size(); ++i)
                self->AddRows(*dynamic_cast<ExcelFileData*>(sheets->results[i]), sheets->keys[i], true);
            // Marked only after a whole merge, so a failed bundle is taken up again by the next
            // LoadRemoteAssets.
            self->remoteMerged_[index] = true;
            if (MlsStatics* s = Statics()) s->tableBuilt.OnNext(Unit{});
        }
        // Released on success and failure alike, after AddRows has taken the texts over.
        for (AssetLoad& load : sheets->loads) load.Release();
        self->FinishRemote(merge, index, error.empty() ? std::string() : self->remoteAssets[index].key + ": " + error);
    };
    // Without sheets no callback would come, so the empty bundle is finished directly and counts
    // as merged.
    if (sheets->keys.empty()) {
        finish();
        return;
    }
    // All loads are stored before the first subscription, because a load that is already complete
    // may call back at once and `finish` reads the whole list.
    for (const std::string& key : sheets->keys) sheets->loads.push_back(AssetsHandler::Load(key));
    for (std::size_t i = 0; i < sheets->keys.size(); ++i) {
        sheets->loads[i].Completed().First().Subscribe([sheets, i, finish](Object* result) {
            sheets->results[i] = result;
            // Results may come in any order; with 3 sheets the third arrival, whichever it is,
            // brings the count to 0.
            if (--sheets->remaining == 0) finish();
        });
    }
}

// Closes one bundle with an empty `error` for success. A failure is recorded and the other bundles
// go on; the last one to close ends the run.
void MLSController::FinishRemote(const std::shared_ptr<RemoteMerge>& merge, std::size_t index, std::string error) {
    remoteAssets[index].ReleaseRemote();
    if (!error.empty()) {
        Log::Error("MLSController " + Name() + ": remote language sheets " + error);
        merge->errors.push_back(std::move(error));
    }
    if (--merge->pending > 0) return;
    // Set before the signals, so a listener that calls LoadRemoteAssets from one of them does not
    // join a run that is over.
    merge->done = true;
    if (merge->errors.empty()) {
        // Only a run without errors raises the finish signal. After a failure OnInitFinish keeps
        // waiting until a later run succeeds.
        if (MlsStatics* s = Statics()) s->onInitFinish.OnNext(true);
        merge->outcome.OnNext(Unit{});
        merge->outcome.OnCompleted();
    } else {
        merge->outcome.OnError(std::make_exception_ptr(std::runtime_error(merge->Error())));
    }
}

}  // namespace tx
