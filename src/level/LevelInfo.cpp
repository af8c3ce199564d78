/*
 * Keeps a level's progress as bits of one saved integer stored under its ID, and starts and gives
 * back the loading of its picture and clips. Initialize has to run first: until then the bits read
 * as 0 and changes are logged and dropped. Unlock and Complete also tell the subscribers of
 * OnStateChange, while the Mark methods change bits silently. Completing the current level unlocks
 * the one after it.
 */
#include "level/LevelInfo.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "level/LevelManager.h"
#include "base/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "save/SaveObject.h"
#include "stats/StatsManager.h"
#include "stats/StatsThreshold.h"

namespace tx {

LevelInfo::LevelInfo() : DataAsset("LevelInfo") {}
// Ends the stream, so subscribers learn that no further changes will come from this level.
LevelInfo::~LevelInfo() { onStateChange_.OnCompleted(); }

void LevelInfo::Reflect(TypeInfo<LevelInfo>& t) {
    t.Field("ID", &LevelInfo::ID)
        .Field("Thumb", &LevelInfo::Thumb)
        .Field("MainTemplate", &LevelInfo::MainTemplate)
        .Field("Name", &LevelInfo::Name)
        .Field("Title", &LevelInfo::Title)
        .Field("InGameTitle", &LevelInfo::InGameTitle)
        .Field("InGameTarget", &LevelInfo::InGameTarget)
        .Field("CorrectPointText", &LevelInfo::CorrectPointText)
        .Field("ErrorPointText", &LevelInfo::ErrorPointText)
        .Field("CorrectPointAudioClips", &LevelInfo::CorrectPointAudioClips)
        .Field("TimeLimit", &LevelInfo::TimeLimit)
        .Field("isFindingLevel", &LevelInfo::isFindingLevel)
        .Field("isComplexLevel", &LevelInfo::isComplexLevel)
        .Field("isItemLevel", &LevelInfo::isItemLevel)
        .Field("correctSoundID", &LevelInfo::correctSoundID)
        .Field("pageIndex", &LevelInfo::pageIndex)
        .Field("isHot", &LevelInfo::isHot)
        .Field("isNew", &LevelInfo::isNew)
        .Field("unlockTimeTick", &LevelInfo::unlockTimeTick)
        .Field("targetSceneName", &LevelInfo::targetSceneName)
        .Field("SuccessText", &LevelInfo::SuccessText);
}

Observable<Unit> LevelInfo::OnStateChange() const { return onStateChange_.AsObservable(); }

std::int32_t LevelInfo::StateBits() const { return state_ ? state_->Value() : 0; }

// The threshold can open a level without its saved bit being set, so a true result does not prove
// that Unlock ever ran.
bool LevelInfo::Unlocked() const { return (StateBits() & UNLOCK_MASK) != 0 || StatsThreshold::AllLevelsUnlocked(); }
bool LevelInfo::Completed() const { return (StateBits() & COMPLETE_MASK) != 0; }
bool LevelInfo::Played() const { return (StateBits() & PLAYED_MASK) != 0; }
bool LevelInfo::TipUnlock() const { return (StateBits() & TIP_MASK) != 0; }
bool LevelInfo::AnswerUnlock() const { return (StateBits() & ANSWER_MASK) != 0; }
bool LevelInfo::IsMiniGame() const { return !IsBlank(targetSceneName); }

// The index is kept even when reading fails, as the analytics events use it. After a failure
// state_ stays null, so the level reads as 0 and SetBit drops every later change.
void LevelInfo::Initialize(std::int32_t index) {
    index_ = index;
    try {
        state_ = std::make_unique<SaveObject<std::int32_t>>(ID, 0, true, 0);
    } catch (const std::exception& e) {
        state_.reset();
        Log::Error("Level \"" + ID + "\": its saved state cannot be read (" + e.what() + "); it starts as new");
    }
}

// Adds bits and leaves the others as they are: 5 with mask 2 becomes 7. If the mask is already in,
// as with 5 and mask 4, the value is written again only when always is true.
void LevelInfo::SetBit(std::int32_t mask, bool always) {
    if (!state_) {
        Log::Error("Level \"" + ID + "\" changed before it was initialised; the change is not saved");
        return;
    }
    const std::int32_t bits = state_->Value();
    if (!always && (bits & mask)) return;
    state_->SetValue(bits | mask, true);
}

void LevelInfo::Unlock() {
    SetBit(UNLOCK_MASK, true);
    // Sent even if the bit was already set or could not be saved, so subscribers should read the
    // state anew and not count events.
    onStateChange_.OnNext(Unit{});
}

void LevelInfo::Refresh() { onStateChange_.OnNext(Unit{}); }

void LevelInfo::Complete() {
    SetBit(COMPLETE_MASK, true);
    onStateChange_.OnNext(Unit{});
    // Finishing a level that is not the current one unlocks nothing, and a null next level simply
    // ends the chain. The next level notifies its own subscribers, after this level's have been
    // told.
    if (LevelManager::CurrentLevel() == this) {
        if (LevelInfo* next = LevelManager::NextLevel()) next->Unlock();
    }
    Analytics::Get().SendEvent(kEventKind, kPassEvent, {{TextFormat::Format(kPassParam, index_), ""}});
}

void LevelInfo::MarkAsPlayed() {
    SetBit(PLAYED_MASK, true);
    Analytics::Get().SendEvent(kEventKind, kEnterEvent, {{TextFormat::Format(kEnterParam, index_), ""}});
}

// For these four marks a repeated call writes nothing, because SetBit returns early once the bit
// is there.
void LevelInfo::MarkNext() { SetBit(NEXT_MASK, false); }
void LevelInfo::MarkContinue() { SetBit(CONTINUE_MASK, false); }
void LevelInfo::MarkTipUnlock() { SetBit(TIP_MASK, false); }
void LevelInfo::MarkAnswerUnlock() { SetBit(ANSWER_MASK, false); }

void LevelInfo::Load() {
    // This return comes before the clip loop too, so a mini-game level loads no clips either.
    if (IsMiniGame()) return;
    const std::string id = ID;
    MainTemplate.LoadTemplate().Subscribe(
        [id, key = MainTemplate.key](GameObject* picture) {
            if (!picture) Log::Error("Level \"" + id + "\": its picture \"" + key + "\" did not load");
        },
        [](std::exception_ptr) {});
    for (RemoteAudioClip& clip : CorrectPointAudioClips) {
        if (IsBlank(clip.key)) continue;
        clip.LoadClip().Subscribe([](AudioClip*) {}, [](std::exception_ptr) {});
    }
}

// Runs without the checks Load makes, so both release calls must cope with a picture or clip that
// was never requested, such as a mini-game's or one with a blank key.
void LevelInfo::Release() {
    MainTemplate.ReleaseTemplate();
    // Every clip Load started is given back, also those after an empty entry.
    for (RemoteAudioClip& clip : CorrectPointAudioClips) clip.ReleaseClip();
}

}  // namespace tx
