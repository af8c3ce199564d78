/*
 * Keeps the save in memory as tables of encrypted texts and lets two frame ticks carry it to the
 * file. Setters encrypt a value and put it either in a table of pending changes or straight into
 * the main table with a flag raised; getters look at the pending changes first.
 * ApplyChangesToDatabase only raises the other flag, and the ticks do the merging and writing.
 * Everything shares one State, and Initialize must run before system entries are used, since it
 * loads their table and registers the ticks.
 */
#include "save/SaveHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/crypto/CryptoError.h"
#include "platform/kvsave/KvSave.h"
#include "platform/rx/Subject.h"
#include "save/SaveEntryCipher.h"
#include "save/SaveObject.h"

namespace tx {
namespace {

constexpr const char* kNotLoaded = "未加载系统数据";
constexpr const char* kNoTempData = "并未加载临时数据";

struct State {
    // Settings (kept across resets of the run state; a new engine starts a new run).
    std::optional<std::string> password;
    std::optional<std::string> folder;

    std::optional<int> currentTempSlotId;
    bool isNewPlayer = false;
    bool isNewUpdatedPlayer = false;
    KvSaveSettings saveSettings;
    std::optional<TextMap> systemDataDic;  // empty until Initialize
    // Deferred writes wait here, already encrypted, until DeferredSave merges them. Reads look
    // here before the main table.
    TextMap changedSystemDataDic;
    GroupTable tempDataDic;
    GroupTable changedTempDataDic;
    std::vector<std::string> playedVersionList;
    SaveEntryCipher cipher;
    bool needSave = false;
    bool needImSave = false;
    std::uint64_t fileWrites = 0;
    std::unique_ptr<KvSave> library;
    Subject<Unit> tempDataTableChanged;
    Subject<Unit> tableReset;
    // Declared last: it is bound to the events above and goes before them.
    std::unique_ptr<SaveObject<std::vector<int>>> existTempDataSlotSet;
};

// The reset is registered once, on first use. It destroys the slot list object before assigning a
// fresh State, because member-wise assignment would otherwise replace the events while that object
// is still subscribed to them.
State& S() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::AddStaticReset([] {
            S().existTempDataSlotSet.reset();
            S() = State{};
        });
    });
    return state;
}

// Slot 3 is stored under "data_3", beside the system table in the same file.
std::string SlotKey(int slot) { return std::string(SaveHandler::TEMP_DATA_FILE_NAME) + "_" + std::to_string(slot); }


// Built on first use, and built again after a reset has replaced the State.
KvSave& Library() {
    State& s = S();
    if (!s.library) s.library = std::make_unique<KvSave>();
    return *s.library;
}

TextMap LoadSystemTable() {
    State& s = S();
    auto result = Library().Load<TextMap>(SaveHandler::SYS_DATA_FILE_NAME, TextMap{}, s.saveSettings);
    if (result.status == KvKeyStatus::WrongType)
        Log::Error("save file " + s.saveSettings.FilePath().string() + ": entry \"sys\" is not a table (" +
                   result.error + "); starting with an empty table");
    // The game goes on with the table in memory even when the file cannot be written, so this is
    // logged rather than thrown.
    if (!result.file.writable)
        Log::Error("save file " + s.saveSettings.FilePath().string() +
                   " can be neither read nor replaced; progress of this run will not be saved");
    return std::move(result.value);
}

// Dereferences the system table, so callers must have checked that it is loaded; both ticks do.
// The counter rises only when the library reports success.
void WriteSystem() {
    State& s = S();
    if (auto result = Library().Save<TextMap>(SaveHandler::SYS_DATA_FILE_NAME, *s.systemDataDic, s.saveSettings))
        ++s.fileWrites;
}

void WriteLoadedSlot() {
    State& s = S();
    if (!s.currentTempSlotId) return;
    if (auto result = Library().Save<GroupTable>(SlotKey(*s.currentTempSlotId), s.tempDataDic, s.saveSettings))
        ++s.fileWrites;
}

// Tick a: the deferred save.
void DeferredSave() {
    State& s = S();
    if (!s.needSave || !s.systemDataDic) return;
    s.needSave = false;
    // Pending texts overwrite stored ones with the same key, and the whole table is then written.
    // With nothing pending the write is skipped.
    if (!s.changedSystemDataDic.empty()) {
        for (auto& [key, text] : s.changedSystemDataDic) (*s.systemDataDic)[key] = text;
        s.changedSystemDataDic.clear();
        WriteSystem();
    }
    if (s.currentTempSlotId && !s.changedTempDataDic.empty()) {
        for (const auto& [group, entries] : s.changedTempDataDic) {
            TextMap& target = s.tempDataDic[group];
            for (const auto& [key, text] : entries) target[key] = text;
        }
        WriteLoadedSlot();
    }
    Log::Warning("保存完毕");
}

// Tick b: the immediate save.
void ImmediateSave() {
    State& s = S();
    if (!s.needImSave || !s.systemDataDic) return;
    s.needImSave = false;
    // Immediate setters share one flag for both tables, so both are written here. Deferred changes
    // are not merged by this tick and stay pending.
    WriteSystem();
    WriteLoadedSlot();
}

// Returns a copy, so callers may edit it or loop over it while the real list changes. Before
// Initialize it is empty.
std::vector<int> SlotList() {
    return S().existTempDataSlotSet ? S().existTempDataSlotSet->Value() : std::vector<int>{};
}

bool SlotExists(int slot) {
    const auto list = SlotList();
    return std::find(list.begin(), list.end(), slot) != list.end();
}

}  // namespace

void SaveHandler::SetPassword(std::string password) { S().password = std::move(password); }
void SaveHandler::SetSaveFolder(std::string folder) { S().folder = std::move(folder); }

KvSaveSettings SaveHandler::Settings() {
    KvSaveSettings settings;
    settings.folder = S().folder.value_or(Application::PersistentDataPath());
    settings.fileName = SAVE_FILE_NAME;
    settings.encrypt = true;
    // The password is a setting: set by the game or a tool, else TANXUN_SAVE_PASSWORD, else
    // the product name.
    if (S().password) {
        settings.password = *S().password;
    } else if (const char* fromEnvironment = std::getenv("TANXUN_SAVE_PASSWORD"); fromEnvironment && *fromEnvironment) {
        // A variable that is set but empty counts as unset and falls through to the product name.
        settings.password = fromEnvironment;
    } else {
        settings.password = Application::ProductName();
    }
    return settings;
}

bool SaveHandler::IsInitialized() { return S().systemDataDic.has_value(); }

void SaveHandler::Initialize() {
    State& s = S();
    // The order matters from here on: the cipher must exist before an entry is decrypted, the
    // settings before the file is read, and the table before the slot list object, whose
    // constructor reads its entry.
    s.cipher = SaveEntryCipher(Application::ProductName(), Application::DeviceModel());
    s.saveSettings = Settings();
    // An unreadable file is moved aside by the library (and logged), never deleted: the store
    // then starts empty, and the player's old file stays beside the new one.
    s.systemDataDic = LoadSystemTable();
    // Taken now, because storing the played versions below puts an entry into the table and it
    // would no longer look empty.
    const bool loadedEmpty = s.systemDataDic->empty();
    s.changedSystemDataDic.clear();
    s.existTempDataSlotSet = std::make_unique<SaveObject<std::vector<int>>>(EXIST_TEMP_SLOT_TITLE, std::vector<int>{},
                                                                            true, 0);
    s.playedVersionList = GetSystemData<std::vector<std::string>>(PLAYED_VERSION_TITLE, {});
    s.isNewPlayer = loadedEmpty;
    const std::string version = Application::Version();
    // With "1.0" stored and "1.1" running, the list becomes "1.0", "1.1" and the updated flag is
    // set. A first run has an empty list, so it sets this flag as well as the new player flag.
    if (std::find(s.playedVersionList.begin(), s.playedVersionList.end(), version) == s.playedVersionList.end()) {
        s.playedVersionList.push_back(version);
        SetSystemData(PLAYED_VERSION_TITLE, s.playedVersionList, true);
        s.isNewUpdatedPlayer = true;
    }
    Engine& engine = Engine::Current();
    // Both ticks return at once unless their flag is raised, so an idle frame writes nothing.
    engine.EveryFrame(DeferredSave);
    engine.EveryFrame(ImmediateSave);
    // A change applied in the game's last frame is written as the game stops, not lost.
    engine.OnShutdown([] {
        // Catches a failed write so that it is logged and does not leave the shutdown hook as an
        // exception.
        try {
            DeferredSave();
            ImmediateSave();
        } catch (const std::exception& e) {
            Log::Error(std::string("SaveHandler: the last changes could not be written as the game stopped: ") +
                       e.what());
        }
    });
}

void SaveHandler::RequireSystem() {
    if (!S().systemDataDic) throw SaveHandlerError(kNotLoaded);
}

std::optional<std::string> SaveHandler::FindSystemEntry(const std::string& id) {
    RequireSystem();
    State& s = S();
    if (auto it = s.changedSystemDataDic.find(id); it != s.changedSystemDataDic.end()) return it->second;
    if (auto it = s.systemDataDic->find(id); it != s.systemDataDic->end()) return it->second;
    return std::nullopt;
}

// With no slot loaded this warns and returns nothing, so GetTempData hands back its default
// instead of throwing.
std::optional<std::string> SaveHandler::FindTempEntry(const std::string& id, int groupId) {
    State& s = S();
    if (!s.currentTempSlotId) {
        Log::Warning(kNoTempData);
        return std::nullopt;
    }
    // A group may be pending with only some of its entries. If group 2 has "a" pending and "b" is
    // asked for, the search goes on to the loaded table.
    for (const GroupTable* table : {&s.changedTempDataDic, &s.tempDataDic}) {
        auto group = table->find(groupId);
        if (group == table->end()) continue;
        if (auto it = group->second.find(id); it != group->second.end()) return it->second;
    }
    return std::nullopt;
}

void SaveHandler::StoreSystemEntry(const std::string& id, std::string text, bool saveImmediately) {
    State& s = S();
    if (!saveImmediately) {
        s.changedSystemDataDic[id] = std::move(text);
        return;
    }
    // An older deferred text for this key must go first; otherwise it would hide the new value
    // from reads and overwrite it at the next deferred save.
    s.changedSystemDataDic.erase(id);
    auto it = s.systemDataDic->find(id);
    // Comparing cipher texts is enough, since equal values under the same key encrypt to equal
    // texts.
    if (it != s.systemDataDic->end() && it->second == text) return;  // unchanged: nothing to write
    (*s.systemDataDic)[id] = std::move(text);
    s.needImSave = true;
}

void SaveHandler::StoreTempEntry(const std::string& id, std::string text, int groupId, bool saveImmediately) {
    State& s = S();
    if (!saveImmediately) {
        s.changedTempDataDic[groupId][id] = std::move(text);
        return;
    }
    // Same rule as for system entries: a pending older text must not outlive the immediate one.
    if (auto pending = s.changedTempDataDic.find(groupId); pending != s.changedTempDataDic.end())
        pending->second.erase(id);
    TextMap& group = s.tempDataDic[groupId];
    auto it = group.find(id);
    if (it != group.end() && it->second == text) return;
    group[id] = std::move(text);
    s.needImSave = true;
}

void SaveHandler::ReportNoSlotForWrite() { Log::Error(kNoTempData); }

std::string SaveHandler::DescribeBadEntry(const std::string& id, const std::string& problem) {
    return "存档条目 \"" + id + "\" 无法读取: " + problem;
}

// Turns the cipher's error into the store's own, naming the entry, so callers of the getters have
// one error type to catch for damaged entries.
std::string SaveHandler::DecryptEntry(const std::string& stored, const std::string& id) {
    try {
        return DecryptString(stored, id);
    } catch (const CryptoError& e) {
        throw SaveHandlerError(DescribeBadEntry(id, e.what()));
    }
}

void SaveHandler::ApplyChangesToDatabase() {
    RequireSystem();
    // Only raises the flag; the merge and the write happen in DeferredSave.
    S().needSave = true;
}

void SaveHandler::LoadTempData(int slotId) {
    RequireSystem();
    State& s = S();
    Log::Info("LoadTempData:" + std::to_string(slotId));
    // Loading the slot that is already loaded keeps its tables, pending changes included, and
    // sends no event.
    if (s.currentTempSlotId == slotId) return;
    s.changedTempDataDic.clear();
    s.tempDataDic.clear();
    s.currentTempSlotId = slotId;
    s.tempDataDic = Library().Load<GroupTable>(SlotKey(slotId), GroupTable{}, s.saveSettings).value;
    // A slot seen for the first time is listed with an immediate save, and the flag this raises
    // makes the next tick write the slot's own table too.
    if (!SlotExists(slotId)) {
        auto list = SlotList();
        list.push_back(slotId);
        s.existTempDataSlotSet->SetValue(list, true);
    }
    // Sent last, because slot-bound SaveObjects reload inside this call and must find the new
    // table in place.
    s.tempDataTableChanged.OnNext(Unit{});
}

void SaveHandler::UnloadTempData() {
    State& s = S();
    s.currentTempSlotId.reset();
    s.tempDataDic.clear();
    s.changedTempDataDic.clear();
}

void SaveHandler::DeleteTempDataGroup(int groupId) {
    State& s = S();
    if (!s.currentTempSlotId) throw SaveHandlerError("并未加载临时数据的SQL");
    // Cleared from both tables, so a pending change cannot bring the group back at the next merge.
    s.changedTempDataDic.erase(groupId);
    s.tempDataDic.erase(groupId);
}

void SaveHandler::DeleteTempDataTable(int slotId) {
    RequireSystem();
    State& s = S();
    Log::Info("DeleteTempDataTable:" + std::to_string(slotId));
    // Unloading first leaves no current slot, so a later tick cannot write the deleted table back
    // under its key.
    if (s.currentTempSlotId == slotId) UnloadTempData();
    if (!SlotExists(slotId)) return;
    auto list = SlotList();
    std::erase(list, slotId);
    s.existTempDataSlotSet->SetValue(list, true);
    Library().DeleteKey(SlotKey(slotId), s.saveSettings);
}

void SaveHandler::CopyTempDataTable(int from, int to) {
    RequireSystem();
    State& s = S();
    if (!SlotExists(from)) {
        Log::Error("目标临时数据不存在");
        return;
    }
    // This check has to precede the delete below, which would otherwise remove the source itself.
    if (from == to) return;  // copying a slot onto itself leaves it as it is
    // Clears the target and its list entry, so the id is not listed twice: copying 1 to 2 with
    // slots 1 and 2 goes to just 1, then back to 1 and 2.
    DeleteTempDataTable(to);
    const GroupTable table = Library().Load<GroupTable>(SlotKey(from), GroupTable{}, s.saveSettings).value;
    Library().Save<GroupTable>(SlotKey(to), table, s.saveSettings);
    auto list = SlotList();
    list.push_back(to);
    s.existTempDataSlotSet->SetValue(list, true);
}

void SaveHandler::DeleteAllTempDataTable() {
    // Loops over a copy of the list, which each delete shortens.
    for (int slot : SlotList()) DeleteTempDataTable(slot);
}

void SaveHandler::ResetData(const std::vector<std::string>& transmitKeys) {
    RequireSystem();
    State& s = S();
    // Each kept entry as it is stored (a number stays a number); none for a missing entry or a
    // blank text. A damaged entry stops the reset here, before anything is erased.
    std::vector<std::optional<std::string>> carried;
    // Runs parallel to transmitKeys: skipped entries add an empty element so the indexes still
    // match in the loop that stores them again.
    carried.reserve(transmitKeys.size());
    for (const std::string& key : transmitKeys) {
        // Finds pending changes too, so a deferred value not yet applied is carried over in its
        // newest form.
        const std::optional<std::string> stored = FindSystemEntry(key);
        if (!stored) {
            carried.emplace_back();
            continue;
        }
        std::string json = DecryptEntry(*stored, key);
        bool blank = false;
        try {
            blank = IsBlank(SaveValueCodec::FromJson<std::string>(json));
        } catch (const SaveValueError&) {
            // not a text: kept as it is
        }
        if (blank)
            carried.emplace_back();
        else
            carried.emplace_back(std::move(json));
    }
    Library().DeleteFile(s.saveSettings);
    s.systemDataDic = LoadSystemTable();
    // Cleared before anything is stored again, so old pending changes cannot shadow the kept
    // entries.
    s.changedSystemDataDic.clear();
    // Uses the list in memory, which already holds the running version, so the next start does not
    // take it for a new one.
    SetSystemData(PLAYED_VERSION_TITLE, s.playedVersionList, true);
    s.currentTempSlotId.reset();
    s.tempDataDic.clear();
    s.changedTempDataDic.clear();
    for (std::size_t i = 0; i < transmitKeys.size(); ++i)
        if (carried[i]) StoreSystemEntry(transmitKeys[i], EncryptString(*carried[i], transmitKeys[i]), true);
    // Sent after the kept entries are back, since SaveObjects reload during this call; the slot
    // list is one of them.
    s.tableReset.OnNext(Unit{});
}

std::string SaveHandler::GetMd5Str(const std::string& convertString) {
    return SaveEntryCipher::Md5Vector(convertString);
}

std::string SaveHandler::EncryptString(const std::string& plainText, const std::string& passPhrase) {
    return S().cipher.Encrypt(plainText, passPhrase);
}

std::string SaveHandler::DecryptString(const std::string& cipherText, const std::string& passPhrase) {
    return S().cipher.Decrypt(cipherText, passPhrase);
}

std::optional<int> SaveHandler::CurrentTempSlotId() { return S().currentTempSlotId; }
bool SaveHandler::IsNewPlayer() { return S().isNewPlayer; }
void SaveHandler::SetIsNewPlayer(bool value) { S().isNewPlayer = value; }
bool SaveHandler::IsNewUpdatedPlayer() { return S().isNewUpdatedPlayer; }
void SaveHandler::SetIsNewUpdatedPlayer(bool value) { S().isNewUpdatedPlayer = value; }
std::vector<int> SaveHandler::ExistingTempSlots() { return SlotList(); }
Observable<Unit> SaveHandler::TempDataTableChanged() { return S().tempDataTableChanged.AsObservable(); }
Observable<Unit> SaveHandler::TableReset() { return S().tableReset.AsObservable(); }
// Counts successful writes by the two tick helpers; the direct save in CopyTempDataTable is not
// included.
std::uint64_t SaveHandler::FileWriteCount() { return S().fileWrites; }

}  // namespace tx
