/*
 * Loads the game's sounds and passes requests to play them to the SoundPlayer. Initialize queues
 * the built-in and local clips, and LoadRemoteAssets adds the lists that come as assets. Each
 * distinct clip key has one slot in clips_, while SoundList maps ids to keys. Every finished load
 * ends in CheckProgress, which starts the boot track and, once all lists and clips are settled,
 * announces the end of initialisation. The instance, the player and that announcement live in a
 * per-engine SoundState.
 */
#include "sound/SoundManager.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <stdexcept>
#include <string>
#include <utility>

#include "base/GameSounds.h"
#include "platform/assets/AudioClip.h"
#include "platform/assets/AudioDecoder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/GameObject.h"
#include "scenes/AssetsHandler.h"
#include "sound/FailureFeedback.h"
#include "sound/SoundManager_Remote.h"
#include "sound/SoundPlayer.h"
#include "widgets/ClickSound.h"

namespace tx {
namespace {

// The game's sounds as every screen reaches them (GameSounds), played by the manager.
class ManagerSounds : public GameSounds {
public:
    void SwitchMusic(std::int64_t soundId, double fadeSeconds) override;
    // Goes through the manager rather than straight to the player, so that music still waiting for
    // its clip is dropped.
    void SwitchMusicClip(AudioClip* clip, double fadeSeconds) override {
        if (SoundManager* manager = SoundManager::Instance()) manager->SwitchMusic(clip, fadeSeconds);
    }
    void PlayEffectSound(std::int64_t soundId, bool loop) override {
        if (SoundManager* manager = SoundManager::Instance()) manager->PlayEffectSound(soundId, loop);
    }
    void PlayClip(AudioClip* clip) override {
        if (SoundPlayer* player = SoundManager::Player(); player && clip) player->PlayEffectSound(clip, false);
    }
    void StopClip(AudioClip* clip) override {
        if (SoundPlayer* player = SoundManager::Player(); player && clip) player->StopEffectSound(clip);
    }
    void PauseMusic() override {
        if (SoundPlayer* player = SoundManager::Player()) player->PauseBackgroundMusic();
    }
    void ResumeMusic() override {
        if (SoundPlayer* player = SoundManager::Player()) player->ResumeBackgroundMusic();
    }
    void FailureVibration() override { FailureFeedback::Vibrate(); }
};

// The class-level state of the sound system, per engine.
struct SoundState {
    explicit SoundState(Engine&) {}
    ManagerSounds sounds;
    // Members are destroyed in reverse order, so the seat goes before the sounds object it was
    // taken for.
    Seating soundsSeat;
    Ref<SoundManager> instance;
    Ref<SoundPlayer> player;
    // Holds its latest value, so whoever subscribes after the end of initialisation still learns
    // of it.
    BehaviorSubject<bool> onInitFinish{false};
    Subject<std::string> remoteFailed;  // why a remote list did not load
};

SoundState& State() { return Engine::Current().Service<SoundState>(); }
// Null without an engine or while it shuts down, which turns the static accessors and the calls
// built on them into no-ops. State() is for code that needs a running engine.
SoundState* FindState() {
    Engine* engine = Engine::TryCurrent();
    return engine && !engine->ShuttingDown() ? &engine->Service<SoundState>() : nullptr;
}

void ManagerSounds::SwitchMusic(std::int64_t soundId, double fadeSeconds) {
    if (SoundManager* manager = SoundManager::Instance()) manager->SwitchMusic(soundId, fadeSeconds);
}

}  // namespace

void SoundManager::Reflect(TypeInfo<SoundManager>& t) {
    t.Field("soundList", &SoundManager::soundList)
        .Field("builtInSoundList", &SoundManager::builtInSoundList)
        .Field("remoteAssets", &SoundManager::remoteAssets, AssetKind::DataAsset)
        .Field("InitBackgroundMusicId", &SoundManager::InitBackgroundMusicId)
        .Field("CommonClickSoundId", &SoundManager::CommonClickSoundId);
}

SoundManager::~SoundManager() {
    // While the engine shuts down the asset system lets everything go by itself.
    Engine* engine = Engine::TryCurrent();
    const bool release = engine && !engine->ShuttingDown();
    for (auto& [key, slot] : clips_) {
        // The subscription ends first, so releasing the load cannot call back into a manager that
        // is being destroyed.
        slot->completion.Dispose();
        if (release) slot->load.Release();
    }
    for (auto& slot : remote_) {
        slot->completion.Dispose();
        if (release) slot->load.Release();
    }
}

SoundManager* SoundManager::Instance() {
    SoundState* s = FindState();
    return s ? s->instance.Get() : nullptr;
}

SoundPlayer* SoundManager::Player() {
    SoundState* s = FindState();
    return s ? s->player.Get() : nullptr;
}

Observable<bool> SoundManager::OnInitFinish() {
    // Gives a single true and completes, at once when initialisation has already finished; the
    // initial false is filtered out.
    return State().onInitFinish.Where([](const bool& done) { return done; }).First();
}

bool SoundManager::IsInitFinished() {
    SoundState* s = FindState();
    return s && s->onInitFinish.Value();
}

// builtInFolder must be set before this call, or the built-in sounds are logged as failed. The
// order inside matters: SoundList is complete before any load starts, because a load may finish at
// once and look up its ids there.
void SoundManager::Initialize() {
    SoundState& s = State();
    s.instance = Ref<SoundManager>(this);
    SoundList.clear();
    // Built-in entries come first in SoundList. Lookups stop at the first match, so a built-in
    // sound wins over a listed one with the same id.
    LoadBuiltInClips();
    SoundList.insert(SoundList.end(), soundList.begin(), soundList.end());
    initialized_ = true;

    if (!s.player) {
        GameObject* object = GameObject::Create("SoundPlayer");
        GameObject::DontDestroyOnLoad(object);
        s.player = Ref<SoundPlayer>(object->AddComponent<SoundPlayer>());
    } else {
        Log::Warning("SoundManager: initialised again; the existing sound player is kept");
    }

    // The manager is looked up at each click instead of being captured, so the callback follows a
    // later instance and does nothing when there is none.
    ClickSound::SetPlayer([] {
        if (SoundManager* manager = Instance()) manager->PlayClickSound();
    });
    if (!s.soundsSeat.Holds()) s.soundsSeat = Seat<GameSounds>::Take(s.sounds);

    localKeys_.clear();
    // These keys decide when the boot track counts as ready if its id is not in SoundList.
    for (const SoundData& entry : soundList)
        if (!entry.clip.Empty()) localKeys_.insert(entry.clip.key);
    LoadClips(soundList);
    // Needed even though finished loads check too: when no load is outstanding, no callback would
    // come to move start-up on.
    CheckProgress();
}

void SoundManager::LoadBuiltInClips() {
    for (const BuiltInSoundData& entry : builtInSoundList) {
        const std::string key = "Boot/" + entry.file;  // never an asset key
        SoundList.push_back(SoundData{AssetKey{key}, entry.id});
        // Two ids may name the same file; both stay in SoundList and share one slot.
        if (clips_.count(key)) continue;
        auto slot = std::make_shared<ClipSlot>();
        // Set before reading, so a file that fails leaves a finished slot without a clip and does
        // not hold up start-up.
        slot->done = true;
        clips_[key] = slot;
        const std::filesystem::path file = builtInFolder / entry.file;
        try {
            if (builtInFolder.empty()) throw std::runtime_error("no boot folder is set");
            std::ifstream in(file, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + file.string());
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const AudioClip::Format format = AudioDecoder::Inspect(bytes);
            auto clip = std::make_unique<AudioClip>(file.stem().string(), format, std::move(bytes));
            // The slot only refers to the clip; builtInClips_ owns it and must keep it for as long
            // as it may play.
            slot->clip = Ref<AudioClip>(clip.get());
            builtInClips_.push_back(std::move(clip));
        } catch (const std::exception& e) {
            Log::Error("SoundManager: built-in sound " + std::to_string(entry.id) + " (\"" + entry.file +
                       "\") not loaded: " + e.what());
        }
    }
}

void SoundManager::LoadClips(const std::vector<SoundData>& list) {
    if (!AssetsHandler::Ready()) {
        // Start-up reaches the sound lists before the asset catalogue is read.
        deferredClips_.insert(deferredClips_.end(), list.begin(), list.end());
        // One poll serves all waiting lists; a list that arrives while it runs just joins
        // deferredClips_.
        if (deferredPoll_ == 0) {
            Ref<SoundManager> self(this);
            // The callback needs its own id to cancel itself, but the id exists only once
            // EveryFrame returns, hence the shared value filled in afterwards.
            auto id = std::make_shared<CallbackId>(0);
            *id = deferredPoll_ = Engine::Current().EveryFrame([self, id] {
                SoundManager* manager = self.Get();
                if (manager && !AssetsHandler::Ready()) return;
                Engine::Current().Cancel(*id);  // ready, or the manager went
                if (!manager) return;
                manager->deferredPoll_ = 0;
                // Emptied before loading, because AllClipsLoaded takes a non-empty queue as
                // unfinished work.
                const std::vector<SoundData> waiting = std::move(manager->deferredClips_);
                manager->deferredClips_.clear();
                manager->LoadClips(waiting);
                manager->CheckProgress();
            });
        }
        return;
    }
    // Loads that finish at once must not see the list half started (and call start-up done).
    ++startingLoads_;
    for (const SoundData& entry : list) {
        if (entry.clip.Empty()) {
            Log::Error("SoundManager: sound " + std::to_string(entry.id) + " names no clip");
            continue;
        }
        const std::string key = entry.clip.key;
        if (clips_.count(key)) continue;
        auto slot = std::make_shared<ClipSlot>();
        // Stored before subscribing: a load that is already complete may call OnClipLoaded at
        // once, which finds the slot by key.
        clips_[key] = slot;
        slot->load = AssetsHandler::Load(key);
        Ref<SoundManager> self(this);
        slot->completion = slot->load.Completed().Subscribe([self, key](Object* asset) {
            if (SoundManager* manager = self.Get()) manager->OnClipLoaded(key, asset);
        });
    }
    --startingLoads_;
}

// The clip key while the sound's clip is loading or queued; empty when the clip is done, even if
// it failed, and when the id is unknown. Empty therefore tells SwitchMusic not to wait.
std::string SoundManager::LoadingKeyOf(std::int64_t id) const {
    for (const SoundData& entry : SoundList) {
        if (entry.id != id) continue;
        auto it = clips_.find(entry.clip.key);
        if (it != clips_.end()) return it->second->done ? std::string() : entry.clip.key;
        for (const SoundData& waiting : deferredClips_)
            if (waiting.clip.key == entry.clip.key) return entry.clip.key;  // waits for the catalogue
        return {};
    }
    return {};
}

void SoundManager::SwitchMusic(std::int64_t id, double seconds) {
    // A scene entered while the sounds still load (the first one, at start) gets its music
    // as soon as the clip is in, instead of silence.
    if (std::string key = LoadingKeyOf(id); !key.empty()) {
        // Only the latest request is kept. If sound 5 is asked for and then sound 6 while both
        // load, 5 is forgotten and 6 starts when its clip arrives.
        pendingMusic_ = PendingMusic{id, seconds, std::move(key)};
        return;
    }
    pendingMusic_.reset();
    if (SoundPlayer* player = Player()) player->SwitchBackgroundMusic(id, static_cast<float>(seconds));
}

void SoundManager::SwitchMusic(AudioClip* clip, double seconds) {
    if (!clip) return;
    pendingMusic_.reset();  // the latest switch wins over music still waiting for its clip
    if (SoundPlayer* player = Player()) player->SwitchBackgroundMusic(clip, static_cast<float>(seconds));
}

void SoundManager::OnClipLoaded(const std::string& key, Object* asset) {
    auto it = clips_.find(key);
    // A slot settles once; a repeated completion is ignored.
    if (it == clips_.end() || it->second->done) return;
    ClipSlot& slot = *it->second;
    // Failure counts as done too, so one bad clip is logged but does not block the end of
    // initialisation.
    slot.done = true;
    if (auto* clip = dynamic_cast<AudioClip*>(asset)) {
        slot.clip = Ref<AudioClip>(clip);
    } else {
        std::string ids;
        // Several sounds can share a clip, so the message lists them all, for example "3, 7".
        for (const SoundData& entry : SoundList)
            if (entry.clip.key == key) ids += (ids.empty() ? "" : ", ") + std::to_string(entry.id);
        const std::string why = asset ? "it is not an audio clip" : slot.load.Error();
        Log::Error("SoundManager: clip \"" + key + "\" of sound " + ids + " not loaded" +
                   (why.empty() ? "" : ": " + why));
    }
    if (pendingMusic_ && pendingMusic_->key == key) {
        // The slot is done by now, so LoadingKeyOf returns empty and SwitchMusic goes on to the
        // player instead of waiting again.
        const PendingMusic pending = *pendingMusic_;
        SwitchMusic(pending.id, pending.seconds);
    }
    CheckProgress();
}

bool SoundManager::BootTrackLoaded() const {
    for (const SoundData& entry : SoundList) {
        if (entry.id != InitBackgroundMusicId) continue;
        auto it = clips_.find(entry.clip.key);
        // False while the clip loads or waits for the catalogue; true also after a failed load, so
        // that the boot track is not awaited forever.
        return it != clips_.end() && it->second->done;
    }
    return ClipsDone(localKeys_);  // no such sound: once the local clips are in (it is logged then)
}

bool SoundManager::ClipsDone(const std::set<std::string>& keys) const {
    for (const std::string& key : keys) {
        auto it = clips_.find(key);
        // A key without a slot is still queued for the catalogue, so it counts as not done.
        if (it == clips_.end() || !it->second->done) return false;
    }
    return true;
}

bool SoundManager::AllClipsLoaded() const {
    // Queued clips have no slot yet, so the loop below would miss them.
    if (!deferredClips_.empty()) return false;
    for (const auto& [key, slot] : clips_)
        if (!slot->done) return false;
    return true;
}

void SoundManager::CheckProgress() {
    // While a batch is being started, clips_ holds only part of it, and an early completion could
    // make everything look finished.
    if (!initialized_ || startingLoads_ > 0) return;
    if (!bootTrackHandled_ && BootTrackLoaded()) {
        // Set whether or not the track then plays: it gets one chance, and later checks cannot
        // start it over a scene's choice of music.
        bootTrackHandled_ = true;
        SoundPlayer* player = Player();
        // Music asked for while the clips loaded wins over the boot track.
        if (player && InitBackgroundMusicId != 0 && !pendingMusic_ && !player->IsMusicChanging() &&
            player->Background() && !player->Background()->Clip()) {
            player->PlayBackgroundMusic(InitBackgroundMusicId);
            if (player->Background()->Clip())
                Log::Info("SoundManager: the boot track (sound " + std::to_string(InitBackgroundMusicId) + ") plays");
        }
    }
    // With two remote lists and none started, 0 != 2 stops here. With no remote lists, 0 == 0
    // passes, and initialisation can finish without LoadRemoteAssets.
    if (remote_.size() != remoteAssets.size()) return;  // LoadRemoteAssets has not started
    for (const auto& slot : remote_)
        if (!slot->merged) return;
    if (!AllClipsLoaded()) return;
    SoundState* s = FindState();
    if (s && !s->onInitFinish.Value()) {
        Log::Info("SoundManager: " + std::to_string(SoundList.size()) + " sounds ready");
        s->onInitFinish.OnNext(true);
    }
}

Observable<Unit> SoundManager::LoadRemoteAssets() {
    Ref<SoundManager> self(this);
    // The body runs for each subscriber, so subscribing again after an error is how a failed load
    // is retried.
    return Observable<Unit>::Create([self](const Observer<Unit>& o) -> Disposable {
        SoundManager* manager = self.Get();
        if (!manager || !manager->initialized_) {
            o.OnError(std::make_exception_ptr(std::runtime_error("SoundManager: LoadRemoteAssets before Initialize")));
            return {};
        }
        SoundState& s = State();
        CompositeDisposable run;
        // Both subscriptions come before the loads start: remoteFailed is a plain Subject, and a
        // failure reported at once would otherwise be missed.
        run.Add(s.remoteFailed.Subscribe(
            [o](const std::string& why) { o.OnError(std::make_exception_ptr(std::runtime_error(why))); }));
        run.Add(OnInitFinish().Subscribe([o](const bool&) { o.OnNext(Unit{}); }, [o] { o.OnCompleted(); }));
        manager->StartRemoteLoads();
        // Disposing this only stops listening; the loads belong to the slots and carry on.
        return run;
    });
}

void SoundManager::StartRemoteLoads() {
    while (remote_.size() < remoteAssets.size()) remote_.push_back(std::make_shared<RemoteSlot>());
    ++startingLoads_;
    for (std::size_t i = 0; i < remote_.size(); ++i) {
        RemoteSlot& slot = *remote_[i];
        // A retry touches only what failed: of three lists with the second one failed, just that
        // one is loaded again.
        if (slot.merged || slot.loading) continue;
        slot.loading = true;
        slot.load.Release();  // a failed earlier try
        slot.load = AssetsHandler::Load(remoteAssets[i].key);
        Ref<SoundManager> self(this);
        slot.completion = slot.load.Completed().Subscribe([self, i](Object* asset) {
            if (SoundManager* manager = self.Get()) manager->OnRemoteLoaded(i, asset);
        });
    }
    --startingLoads_;
    CheckProgress();  // also when nothing was left to load
}

void SoundManager::OnRemoteLoaded(std::size_t index, Object* asset) {
    RemoteSlot& slot = *remote_[index];
    if (!slot.loading) return;
    slot.loading = false;
    const std::string& key = remoteAssets[index].key;
    auto* list = dynamic_cast<SoundManager_Remote*>(asset);
    if (!list) {
        const std::string error = slot.load.Error();
        const std::string why = "SoundManager: remote sound list \"" + key + "\" not loaded: " +
                                (asset           ? "it is not a SoundManager_Remote"
                                 : error.empty() ? "no asset"
                                                 : error);
        Log::Error(why);
        // The slot is neither loading nor merged at this point, so the next StartRemoteLoads picks
        // it up again.
        if (SoundState* s = FindState()) s->remoteFailed.OnNext(why);
        return;
    }
    slot.merged = true;
    // Added before the clips load, so that a clip finishing at once already finds its ids in
    // SoundList.
    SoundList.insert(SoundList.end(), list->RemoteSoundList.begin(), list->RemoteSoundList.end());
    LoadClips(list->RemoteSoundList);
    // A list whose clips all have slots already starts no load, so no completion would trigger
    // this check.
    CheckProgress();
}

// The first entry with the id decides, even if its clip failed and a later entry has the same id.
// It never waits: a clip that is still loading gives null and a warning.
AudioClip* SoundManager::GetClipFromId(std::int64_t id) const {
    for (const SoundData& entry : SoundList) {
        if (entry.id != id) continue;
        auto it = clips_.find(entry.clip.key);
        if (it == clips_.end()) {
            Log::Warning("SoundManager: sound " + std::to_string(id) + " has no clip");
            return nullptr;
        }
        if (!it->second->done) {
            Log::Warning("SoundManager: sound " + std::to_string(id) + " is still loading (\"" + entry.clip.key +
                         "\")");
            return nullptr;
        }
        return it->second->clip.Get();  // null when it failed (logged then)
    }
    Log::Warning("SoundManager: no sound with id " + std::to_string(id));
    return nullptr;
}

void SoundManager::PlayEffectSound(std::int64_t id, bool isLoop) {
    if (SoundPlayer* player = Player()) player->PlayEffectSound(id, isLoop);
}

void SoundManager::PlayClickSound() { PlayEffectSound(CommonClickSoundId, false); }

}  // namespace tx
