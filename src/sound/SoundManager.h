#pragma once
// Every sound of the game by its 64-bit number, and the player that plays them.
//
// The manager is a data asset (Assets/Sounds/SoundManager.asset): a local sound list, keys of
// remote sound lists (SoundManager_Remote assets), the boot track and the click sound. Start-up:
//   manager->Initialize();              // this is the manager; the player exists; the boot
//                                       // track starts once the local clips have loaded
//   manager->LoadRemoteAssets()         // runs when subscribed: the remote lists are merged
//       .Subscribe(...);                // one Unit once every list and clip is in, then completion
//
// Clips are loaded (through AssetsHandler) when their list comes in: the local ones by
// Initialize, the remote ones as their list arrives. A clip that cannot be loaded is logged
// with its sound number and key and plays as nothing. OnInitFinish fires once every remote
// list is merged and every listed clip has loaded (or failed), so that after start-up every
// number resolves at once. A remote list that fails to load fails LoadRemoteAssets with its key
// (the boot's retry runs it again, loading only what is missing); one that never finishes holds
// OnInitFinish back.
//
// Sounds of builtInSoundList ship with the program in the boot content (builtInFolder, set by
// whoever reads the content folder): Initialize reads them from their files at once, so the
// boot track and the click play while the rest of the content is still being downloaded. A
// built-in file that cannot be read is logged with its number and plays as nothing.
//
// Lookups go through SoundList in order: built-in entries, then local ones, so they win over a
// remote one with the same number. Numbers without a sound are logged and play nothing.
//
// Initialize also connects the rest of the game: the click sound of pressed buttons
// (ClickSound), and it plays GameSounds (the scene changes' music switch, effect sounds,
// clips and the failure vibration) from then on.
//
// Class-level state (Instance, Player, OnInitFinish) belongs to the running engine. Main loop only.
#include <optional>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/content/AssetKey.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/DataAsset.h"
#include "scenes/AssetLoad.h"
#include "sound/SoundData.h"

namespace tx {

class SoundPlayer;

class SoundManager : public DataAsset {
public:
    SoundManager() : DataAsset("SoundManager") {}
    ~SoundManager() override;

    // ---- Configuration ---------------------------------------------------------------------
    std::vector<SoundData> soundList;                // the local sounds
    std::vector<BuiltInSoundData> builtInSoundList;  // sounds of the boot content
    std::vector<AssetKey> remoteAssets;              // keys of SoundManager_Remote assets
    std::int64_t InitBackgroundMusicId = 0;          // started at boot (0: none)
    std::int64_t CommonClickSoundId = 0;             // the button click

    // ---- Run time ----------------------------------------------------------------------------
    // The built-in and local sounds, then each remote list as it was merged. Only grows.
    std::vector<SoundData> SoundList;
    // Where the files of builtInSoundList are (the content folder's "Boot"); empty: none are read.
    std::filesystem::path builtInFolder;

    // Makes this the manager, copies the local list, creates the keep-alive "SoundPlayer"
    // object, installs the click sound, plays GameSounds, starts loading the local clips and
    // plays InitBackgroundMusicId once they are in (unless music was asked for meanwhile).
    // Called once; a second call keeps the existing player.
    void Initialize();
    // See the top of this file. Fails at once when Initialize has not run.
    Observable<Unit> LoadRemoteAssets();

    // true once, when every remote list is merged and every clip loaded; then completes.
    static Observable<bool> OnInitFinish();
    static bool IsInitFinished();
    static SoundManager* Instance();
    static SoundPlayer* Player();

    // The clip of the first entry of SoundList with this number. Null (logged) when there is
    // no such entry, or its clip has not loaded (yet).
    AudioClip* GetClipFromId(std::int64_t id) const;
    // Whether the clip of every listed sound has finished loading (successfully or not).
    bool AllClipsLoaded() const;

    void PlayEffectSound(std::int64_t id, bool isLoop);
    void PlayClickSound();
    // The music of sound `id`, faded in over `seconds` (once its clip is in).
    void SwitchMusic(std::int64_t id, double seconds);
    // The music becomes `clip` (loaded by the caller), faded over `seconds`; music still
    // waiting for its clip is dropped.
    void SwitchMusic(AudioClip* clip, double seconds);

    static void Reflect(TypeInfo<SoundManager>& t);

private:
    struct ClipSlot {
        AssetLoad load;
        Ref<AudioClip> clip;
        bool done = false;
        Disposable completion;
    };
    struct RemoteSlot {
        AssetLoad load;
        bool loading = false;
        bool merged = false;
        Disposable completion;
    };

    void LoadBuiltInClips();
    void LoadClips(const std::vector<SoundData>& list);
    // The clip of the boot track is in (or failed, or there is none).
    bool BootTrackLoaded() const;
    void OnClipLoaded(const std::string& key, Object* asset);
    void StartRemoteLoads();
    void OnRemoteLoaded(std::size_t index, Object* asset);
    void CheckProgress();
    bool ClipsDone(const std::set<std::string>& keys) const;

    bool initialized_ = false;
    bool bootTrackHandled_ = false;
    // Music asked for while its clip was still loading: switched to once the clip is in.
    struct PendingMusic {
        std::int64_t id = 0;
        double seconds = 0;
        std::string key;
    };
    std::optional<PendingMusic> pendingMusic_;
    // The key of sound `id` when its clip is still loading; empty otherwise.
    std::string LoadingKeyOf(std::int64_t id) const;
    int startingLoads_ = 0;
    // Clips asked for before the asset system could load (its catalogue still being read):
    // loaded as soon as it can.
    std::vector<SoundData> deferredClips_;
    CallbackId deferredPoll_ = 0;
    std::set<std::string> localKeys_;
    std::map<std::string, std::shared_ptr<ClipSlot>> clips_;
    std::vector<std::unique_ptr<AudioClip>> builtInClips_;
    std::vector<std::shared_ptr<RemoteSlot>> remote_;
};

}  // namespace tx
