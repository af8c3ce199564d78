#pragma once
// The record of one level: what it shows and how it is played (set by the level designer), and
// what the player has done with it (saved state bits). The level manager holds the records in
// play order and gives each its level number (Index) at start-up.
//
// State bits live in one integer of the system save table under the key ID; a bit once set is
// never cleared. Unlock and Complete publish a state change (views re-read Unlocked and
// Completed); the Mark* operations write once and publish nothing.
//
// Unlocked is also true for every level once the statistic UnlockAllLevel has reached
// UnlockAllLevelMax. Before Initialize the bits read as 0 and nothing is written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "localisation/MLSID.h"
#include "platform/content/TypeInfo.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/DataAsset.h"
#include "scenes/RemoteAudioClip.h"
#include "scenes/RemoteObject.h"
#include "scenes/RemoteSprite.h"
#include "base/AudioClipID.h"

namespace tx {

template <class T>
class SaveObject;

class LevelInfo : public DataAsset {
public:
    static constexpr std::int32_t UNLOCK_MASK = 1;
    static constexpr std::int32_t COMPLETE_MASK = 2;
    static constexpr std::int32_t PLAYED_MASK = 4;
    static constexpr std::int32_t CONTINUE_MASK = 8;
    static constexpr std::int32_t NEXT_MASK = 16;
    static constexpr std::int32_t TIP_MASK = 32;
    static constexpr std::int32_t ANSWER_MASK = 64;

    // Analytics events (kind 1) of entering and passing; the parameter names are formatted
    // with Index ("enter_lv3", "pass_lv3"), their values are empty.
    static constexpr const char* kEnterEvent = "kq_level_enter";
    static constexpr const char* kEnterParam = "enter_lv{0}";
    static constexpr const char* kPassEvent = "kq_level_pass";
    static constexpr const char* kPassParam = "pass_lv{0}";
    static constexpr std::int32_t kEventKind = 1;

    LevelInfo();
    ~LevelInfo() override;

    // Configuration (content fields, in this order).
    std::string ID;
    RemoteSprite Thumb;
    RemoteObject MainTemplate;
    MLSID Name;
    MLSID Title;
    MLSID InGameTitle;                    // "{0}" = answers of the current question
    MLSID InGameTarget;                   // "{0}" = answers still to find
    std::vector<MLSID> CorrectPointText;  // entry n-1 for the point "P<n>"
    std::vector<MLSID> ErrorPointText;    // entry n-1 for "E<n>"; mini-games: 0 hint, 1 answer
    std::vector<RemoteAudioClip> CorrectPointAudioClips;
    float TimeLimit = 0;  // seconds; 0 or less: no countdown
    bool isFindingLevel = false;
    bool isComplexLevel = false;
    bool isItemLevel = false;
    AudioClipID correctSoundID;
    std::int32_t pageIndex = 0;
    bool isHot = false;
    bool isNew = false;
    std::int64_t unlockTimeTick = 0;  // Unix seconds
    std::string targetSceneName;      // not blank: a mini-game level played in that scene
    MLSID SuccessText;                // the finish page's line (blank: the panel's own)

    static void Reflect(TypeInfo<LevelInfo>& t);

    // Every change of lock or completion (no value).
    Observable<Unit> OnStateChange() const;
    // Level number: position in the level manager's list + 1 (0 before Initialize).
    std::int32_t Index() const { return index_; }
    // The saved bits (0 before Initialize).
    std::int32_t StateBits() const;
    bool Unlocked() const;
    bool Completed() const;
    bool Played() const;
    bool TipUnlock() const;
    bool AnswerUnlock() const;
    // A mini-game level: targetSceneName is not blank.
    bool IsMiniGame() const;

    // Binds the record to its saved state (reads it at once) and sets Index.
    void Initialize(std::int32_t index);
    void Unlock();
    // Publishes a state change only.
    void Refresh();
    // Completed bit, unlock of the manager's next level when this is the current level, pass event.
    void Complete();
    // Played bit (written every time), enter event.
    void MarkAsPlayed();
    void MarkNext();
    void MarkContinue();
    void MarkTipUnlock();
    void MarkAnswerUnlock();
    // Starts loading the picture and the answer clips (nothing for a mini-game level).
    void Load();
    // Releases the picture, then the answer clips up to the first empty entry.
    void Release();

private:
    void SetBit(std::int32_t mask, bool always);

    std::int32_t index_ = 0;
    std::unique_ptr<SaveObject<std::int32_t>> state_;
    Subject<Unit> onStateChange_;
};

}  // namespace tx
