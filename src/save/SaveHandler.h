#pragma once
// The game's save store: entries keyed by text, each value kept as JSON encrypted per entry,
// in one save file written through the key-value save library (whole-file encrypted too).
//
// The system table holds everything the game keeps. Numbered temporary slots (tables of
// numbered groups) are part of the interface; at most one is loaded at a time.
//
// Writes are collected in memory. An immediate write is written by the per-frame autosave
// tick of the next frame; a deferred write waits for ApplyChangesToDatabase. Many requests
// in one frame cost one file write. Main loop only.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kvsave/KvSaveSettings.h"
#include "platform/rx/Observable.h"
#include "save/SaveValueCodec.h"

namespace tx {

class SaveHandlerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveHandler {
public:
    static constexpr const char* SYS_DATA_FILE_NAME = "sys";
    static constexpr const char* TEMP_DATA_FILE_NAME = "data";
    static constexpr const char* EXIST_TEMP_SLOT_TITLE = "__es";
    static constexpr const char* PLAYED_VERSION_TITLE = "__pv";
    static constexpr int KEY_SIZE = 256;
    static constexpr const char* SAVE_FILE_NAME = "tanxun.sav";

    // Settings read by Initialize. The whole-file password defaults to TANXUN_SAVE_PASSWORD
    // when that is set, else to the product name; the folder to the application's data folder.
    static void SetPassword(std::string password);
    static void SetSaveFolder(std::string folder);
    static KvSaveSettings Settings();

    static void Initialize();
    static bool IsInitialized();

    template <class T>
    static T GetSystemData(const std::string& id, T defaultValue) {
        const std::optional<std::string> stored = FindSystemEntry(id);
        if (!stored) return defaultValue;
        return Decode<T>(*stored, id);
    }
    template <class T>
    static void SetSystemData(const std::string& id, const T& value, bool saveImmediately) {
        RequireSystem();
        StoreSystemEntry(id, EncryptString(SaveValueCodec::ToJson(value), id), saveImmediately);
    }
    template <class T>
    static T GetTempData(const std::string& id, T defaultValue, int groupId) {
        const std::optional<std::string> stored = FindTempEntry(id, groupId);
        if (!stored) return defaultValue;
        return Decode<T>(*stored, id);
    }
    template <class T>
    static void SetTempData(const std::string& id, const T& value, int groupId, bool saveImmediately) {
        RequireSystem();
        if (!CurrentTempSlotId()) {
            ReportNoSlotForWrite();
            return;
        }
        StoreTempEntry(id, EncryptString(SaveValueCodec::ToJson(value), id), groupId, saveImmediately);
    }

    static void ApplyChangesToDatabase();

    static void LoadTempData(int slotId);
    static void UnloadTempData();
    static void DeleteTempDataGroup(int groupId);
    static void DeleteTempDataTable(int slotId);
    static void CopyTempDataTable(int from, int to);
    static void DeleteAllTempDataTable();

    // Erases the whole save, keeping the played versions and the listed system entries as they
    // are stored, whatever their type (a text only when it is not blank).
    static void ResetData(const std::vector<std::string>& transmitKeys = {});

    // Upper-case hex of bytes 4..11 of the MD5 of the text: the per-entry vector.
    static std::string GetMd5Str(const std::string& convertString);
    static std::string EncryptString(const std::string& plainText, const std::string& passPhrase);
    static std::string DecryptString(const std::string& cipherText, const std::string& passPhrase);

    static std::optional<int> CurrentTempSlotId();
    static bool IsNewPlayer();
    static void SetIsNewPlayer(bool value);
    static bool IsNewUpdatedPlayer();
    static void SetIsNewUpdatedPlayer(bool value);
    static std::vector<int> ExistingTempSlots();

    // A slot was loaded / the save was reset.
    static Observable<Unit> TempDataTableChanged();
    static Observable<Unit> TableReset();

    // File writes done so far (the autosave ticks' work; for tests and diagnostics).
    static std::uint64_t FileWriteCount();

private:
    template <class T>
    static T Decode(const std::string& stored, const std::string& id) {
        const std::string json = DecryptEntry(stored, id);
        try {
            return SaveValueCodec::FromJson<T>(json);
        } catch (const SaveValueError& e) {
            throw SaveHandlerError(DescribeBadEntry(id, e.what()));
        }
    }
    static void RequireSystem();
    static std::optional<std::string> FindSystemEntry(const std::string& id);
    static std::optional<std::string> FindTempEntry(const std::string& id, int groupId);
    static void StoreSystemEntry(const std::string& id, std::string text, bool saveImmediately);
    static void StoreTempEntry(const std::string& id, std::string text, int groupId, bool saveImmediately);
    static std::string DecryptEntry(const std::string& stored, const std::string& id);
    static std::string DescribeBadEntry(const std::string& id, const std::string& problem);
    static void ReportNoSlotForWrite();
};

}  // namespace tx
