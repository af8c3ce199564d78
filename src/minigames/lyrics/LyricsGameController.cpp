/*
 * Plays a tracing puzzle from its content fields to the end of the level. Awake turns the clip
 * keys into lines_ and the character string into cells_; neither changes size or order afterwards,
 * so callbacks can hold plain indices. Pointer events go through CellUnder to Press, Slide and
 * Release, which build selectedStack_. A trace then ends either in Undo or in LineFound, PlayLine
 * and LineDone. animating_ is the lock between the two halves: it is set when a trace is judged,
 * cleared when the undo or the recording is over, and Press and Slide do nothing while it is set.
 */
#include "minigames/lyrics/LyricsGameController.h"

#include <cstdio>
#include <utility>

#include "base/GameSounds.h"
#include "level/LevelManager.h"
#include "minigames/lyrics/LyricsCellController.h"
#include "minigames/lyrics/LyricsGrid.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetKind.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/input/PointerEventData.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/AssetsHandler.h"
#include "scenes/SceneInfoManager.h"

namespace tx {

// Defined here, where the classes that the header only forward-declares are complete.
LyricsGameController::LyricsGameController() = default;
LyricsGameController::~LyricsGameController() = default;

void LyricsGameController::Reflect(TypeInfo<LyricsGameController>& t) {
    t.Field("lyricsCharacters", &LyricsGameController::lyricsCharacters)
        .Field("charactersInLine", &LyricsGameController::charactersInLine)
        .Field("lyricsClips", &LyricsGameController::lyricsClips, AssetKind::AudioClip)
        .Field("cellColorSprites", &LyricsGameController::cellColorSprites, AssetKind::Sprite)
        .Field("cellInstance", &LyricsGameController::cellInstance)
        .Field("progressText", &LyricsGameController::progressText)
        .Field("progressFormat", &LyricsGameController::progressFormat)
        .Field("backButton", &LyricsGameController::backButton);
}

std::string LyricsGameController::Who() const { return "LyricsGame \"" + GetTransform()->Path() + "\""; }

void LyricsGameController::Awake() {
    TemplateAsset::Awake();
    const std::string who = Who();
    // Problems are logged and nothing stops here, so the steps below must cope with bad content
    // themselves. A problem with an index reads like lyricsClips[2]; one without names the field
    // alone.
    for (const LyricsProblem& problem :
         LyricsGrid::Check(lyricsCharacters, charactersInLine, lyricsClips, cellColorSprites))
        Log::Error(who + ": " + problem.field +
                   (problem.index ? "[" + std::to_string(*problem.index) + "]" : std::string()) + ": " +
                   problem.message);

    for (const std::string& key : lyricsClips) {
        // A skipped clip shifts the ones after it: if entry 0 of lyricsClips has no text, entry 1
        // becomes lines_[0]. lyricsIndex_ counts lines_, not clips.
        std::string text = LyricsGrid::LineText(key);
        if (text.empty()) continue;  // logged above
        Line line;
        line.clipKey = key;
        line.text = std::move(text);
        line.clip = std::make_unique<RemoteAudioClip>(key);
        lines_.push_back(std::move(line));
    }
    if (lines_.empty()) Log::Error(who + ": no line to find, so the level cannot be finished here");

    // 1. The grid: a copy of the template cell beside it for every character.
    const std::vector<std::string> characters = LyricsGrid::Cells(lyricsCharacters);
    // Taken from the content and not from cells_, so IsNear works with the full grid even if the
    // copying below stops early.
    cellCount_ = static_cast<std::int64_t>(characters.size());
    if (LyricsCellController* original = cellInstance.Get()) {
        original->GetGameObject()->SetActive(false);
        for (std::size_t i = 0; i < characters.size(); ++i) {
            LyricsCellController* copy = Instantiate(*original, original->GetTransform()->Parent());
            if (!copy) break;
            copy->GetGameObject()->SetName("Cell" + std::to_string(i));
            // The position goes in with the character because IsNear works out rows and columns
            // from the cell's Index().
            copy->SetCharacter(characters[i], i);
            cells_.emplace_back(copy);
        }
    } else {
        Log::Error(who + ": no template cell (cellInstance), so the grid is empty");
    }
    Log::Info("LyricsGame: " + std::to_string(cells_.size()) + " cells, " + std::to_string(charactersInLine) +
              " a row, " + std::to_string(lines_.size()) + " lines to find");

    // 2. Play starts; 3. the music holds while the lines are read out.
    LevelManager::SpGameStart();
    GameSounds::Get().PauseMusic();
    musicHeld_ = true;

    for (const std::string& key : cellColorSprites)
        if (!key.empty()) colourLoads_.push_back(AssetsHandler::Load(key));
    // The callbacks hold a Ref and an index, not pointers: the Ref gives null once the game is
    // gone, and lines_ has stopped growing by now.
    Ref<LyricsGameController> self(this);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        cd_.Add(lines_[i].clip->LoadClip().Subscribe(
            [self, i](AudioClip* clip) {
                if (LyricsGameController* game = self.Get()) {
                    game->lines_[i].loaded = Ref<AudioClip>(clip);
                    game->lines_[i].loadDone = true;
                }
            },
            [self, i](std::exception_ptr) {
                // A failed load counts as done too, with loaded left empty. Otherwise LineFound
                // would wait for ever and input would stay locked.
                if (LyricsGameController* game = self.Get()) game->lines_[i].loadDone = true;
            }));
    if (Button* back = backButton.Get())
        cd_.Add(back->OnClickAsObservable().Subscribe([](const Unit&) { SceneInfoManager::BackScene(); }));
    ShowProgress();
}

void LyricsGameController::OnDestroy() {
    // The subscriptions end first, so that no undo step, timer or load callback works on the game
    // while its loads are given back.
    undo_.Dispose();
    playing_.Dispose();
    cd_.Dispose();
    // The loads go back, except while the engine shuts down (the asset system lets everything go then).
    Engine* engine = Engine::TryCurrent();
    if (engine && !engine->ShuttingDown()) {
        for (AssetLoad& load : colourLoads_) load.Release();
        for (Line& line : lines_) line.clip->ReleaseClip();
    }
    colourLoads_.clear();
    ResumeMusic();
    TemplateAsset::OnDestroy();
}

// musicHeld_ pairs one resume with the pause in Awake. After the last line LineDone resumes and
// the call from OnDestroy does nothing; if the game leaves earlier, OnDestroy does the resuming.
void LyricsGameController::ResumeMusic() {
    if (!musicHeld_) return;
    musicHeld_ = false;
    GameSounds::Get().ResumeMusic();
}

LyricsCellController* LyricsGameController::CurrentSelectedCell() const { return currentSelectedCell_.Get(); }

// Cells that no longer exist are skipped, so the result can be shorter than selectedStack_.
std::vector<LyricsCellController*> LyricsGameController::SelectedStack() const {
    std::vector<LyricsCellController*> out;
    for (const Ref<LyricsCellController>& cell : selectedStack_)
        if (LyricsCellController* c = cell.Get()) out.push_back(c);
    return out;
}

LyricsCellController* LyricsGameController::Cell(std::size_t index) const {
    return index < cells_.size() ? cells_[index].Get() : nullptr;
}

// The colour belongs to the line now being looked for and repeats: with 3 sprites, lyricsIndex_ 4
// gives entry 1. The check for an empty list keeps the modulo from dividing by zero.
std::string LyricsGameController::CurrentSprite() const {
    if (cellColorSprites.empty()) return {};
    return cellColorSprites[lyricsIndex_ % cellColorSprites.size()];
}

// lyricsIndex_ doubles as the number of lines found, since lines are found strictly in order.
// LineFound raises it before calling this.
void LyricsGameController::ShowProgress() {
    Text* text = progressText.Get();
    if (!text) return;
    text->SetText(TextFormat::Format(progressFormat.ToLocalizeString(), static_cast<int>(lyricsIndex_),
                                     static_cast<int>(lines_.size())));
}

// Climbs from the object hit towards the root, so a hit on a child of a cell still counts as that
// cell. Null means that nothing was hit or that no cell lies on the way up.
LyricsCellController* LyricsGameController::CellUnder(const PointerEventData& data) {
    for (GameObject* go = data.pointerCurrentRaycast.Object(); go;) {
        if (auto* cell = go->GetComponent<LyricsCellController>()) return cell;
        Transform* parent = go->GetTransform()->Parent();
        go = parent ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

bool LyricsGameController::IsNear(const LyricsCellController* cell) const {
    const LyricsCellController* current = currentSelectedCell_.Get();
    // Release resets the current cell, so between gestures no cell is near.
    if (!cell || !current) return false;
    return LyricsGrid::IsNear(static_cast<std::int64_t>(current->Index()), static_cast<std::int64_t>(cell->Index()),
                              charactersInLine, cellCount_);
}

void LyricsGameController::OnPointerDown(PointerEventData& data) {
    if (pointerHeld_ && data.pointerId != pointerId_) return;  // another finger is tracing
    pointerHeld_ = true;
    pointerId_ = data.pointerId;
    Press(CellUnder(data));
}

void LyricsGameController::OnDrag(PointerEventData& data) {
    if (pointerHeld_ && data.pointerId == pointerId_) Slide(CellUnder(data));
}

void LyricsGameController::OnPointerUp(PointerEventData& data) {
    if (!pointerHeld_ || data.pointerId != pointerId_) return;
    pointerHeld_ = false;
    Release();
}

void LyricsGameController::Press(LyricsCellController* cell) {
    if (!cell || animating_ || finished_) return;
    // A new gesture: nothing of the one before counts any more.
    isError_ = false;
    startSelect_ = true;
    selecting_ = true;
    if (cell->OnSelect(CurrentSprite())) {
        currentSelectedCell_ = Ref<LyricsCellController>(cell);
        selectedStack_.emplace_back(cell);
    } else {
        // With startSelect_ off, Slide ignores the rest of this gesture and Release only clears
        // the flags.
        startSelect_ = false;
        isError_ = true;
    }
}

void LyricsGameController::Slide(LyricsCellController* cell) {
    if (animating_ || finished_ || !startSelect_ || !selecting_) return;
    // Resting on the same cell or passing over a spot without a cell does not end the trace; only
    // a different cell that is refused does.
    if (!cell || cell == currentSelectedCell_.Get()) return;
    // IsNear has to come first: a distant cell that got selected would not be on selectedStack_,
    // and Undo would never reset it.
    if (IsNear(cell) && cell->OnSelect(CurrentSprite())) {
        currentSelectedCell_ = Ref<LyricsCellController>(cell);
        selectedStack_.emplace_back(cell);
        return;
    }
    // The undo starts while the finger is still down. Turning selecting_ off makes further slides
    // do nothing and makes Release skip the comparison, so the trace is not judged twice.
    selecting_ = false;
    isError_ = true;
    animating_ = true;
    Undo();
}

void LyricsGameController::Release() {
    if (!startSelect_) {
        // A press that started nothing leaves nothing behind.
        isError_ = false;
        selecting_ = false;
        return;
    }
    currentSelectedCell_.Reset();
    startSelect_ = false;
    if (selecting_ && !animating_ && !isError_) {
        animating_ = true;
        std::string traced;
        // Only the text is compared, so any path that spells the line is right, whichever of
        // several equal characters it uses.
        for (LyricsCellController* cell : SelectedStack()) traced += cell->Char();
        // This happens only when lines_ is empty: finding the last line sets finished_, after
        // which Press starts no trace.
        if (lyricsIndex_ >= lines_.size()) {
            Log::Error(Who() + ": \"" + traced + "\" traced, but there is no line " + std::to_string(lyricsIndex_ + 1) +
                       " to compare it with (" + std::to_string(lines_.size()) + " lines); undone");
            Undo();
        } else if (traced == lines_[lyricsIndex_].text) {
            LineFound(lyricsIndex_);
        } else {
            Log::Info("LyricsGame: \"" + traced + "\" is not line " + std::to_string(lyricsIndex_ + 1) + "; undone");
            Undo();
        }
    }
    isError_ = false;
    selecting_ = false;
}

void LyricsGameController::Undo() {
    // Stops an undo timer that may still run, so that two never pop the same stack. With an empty
    // stack no step would follow, so input is unlocked right here. A trace of 5 cells takes 5
    // steps of 0.02 s, about 0.1 s.
    undo_.Dispose();
    if (selectedStack_.empty()) {
        animating_ = false;
        return;
    }
    Ref<LyricsGameController> self(this);
    undo_ = Rx::Interval(kUndoStepSeconds)
                .Subscribe([self](const std::int64_t&) {
                    if (LyricsGameController* game = self.Get()) game->UndoStep();
                })
                .AddTo(this);
}

// Resets the newest cell first. The step that empties the stack also stops the timer and unlocks
// input, so no idle step follows.
void LyricsGameController::UndoStep() {
    if (!selectedStack_.empty()) {
        if (LyricsCellController* cell = selectedStack_.back().Get()) cell->ResetCell();
        selectedStack_.pop_back();
    }
    if (selectedStack_.empty()) {
        undo_.Dispose();
        animating_ = false;
    }
}

// lyricsIndex_ moves on at once, so the found line travels through the callbacks as its own index.
void LyricsGameController::LineFound(std::size_t line) {
    ++lyricsIndex_;
    selectedStack_.clear();                               // the cells stay coloured
    if (lyricsIndex_ >= lines_.size()) finished_ = true;  // nothing more to trace
    ShowProgress();
    // The recording plays once it is in (at once when it is); input waits for it to end.
    Ref<LyricsGameController> self(this);
    playing_.Dispose();
    // The test for a dead self ends the wait when the game is gone and keeps the predicate from
    // reading lines_ through a null Ref.
    playing_ = Rx::WaitUntil([self, line] { return !self || self->lines_[line].loadDone; })
                   .Subscribe([self, line](const Unit&) {
                       if (LyricsGameController* game = self.Get()) game->PlayLine(line);
                   })
                   .AddTo(this);
}

void LyricsGameController::PlayLine(std::size_t line) {
    const Line& entry = lines_[line];
    const std::string which = "line " + std::to_string(line + 1) + " of " + std::to_string(lines_.size()) + " \"" +
                              entry.text + "\"";
    // Stays 0 when the recording did not load. The timer below then has nothing to wait for, and
    // LineDone still runs, so the game goes on.
    double seconds = 0;
    if (AudioClip* clip = entry.loaded.Get()) {
        seconds = clip->Length();
        char length[32];
        std::snprintf(length, sizeof length, "%.1f", seconds);
        Log::Info("LyricsGame: " + which + " plays \"" + entry.clipKey + "\" (" + length + " s)");
        GameSounds::Get().PlayClip(clip);
    } else {
        Log::Error(Who() + ": " + which + " found, but its recording \"" + entry.clipKey +
                   "\" could not be loaded; going on without it");
    }
    Ref<LyricsGameController> self(this);
    // playing_ now holds this timer instead of the wait that led here; OnDestroy ends whichever is
    // there.
    playing_ = Rx::Timer(seconds)
                   .Subscribe([self](const Unit&) {
                       if (LyricsGameController* game = self.Get()) game->LineDone();
                   })
                   .AddTo(this);
}

// Runs after each found line and unlocks input. After the last one finished_ still blocks Press
// and Slide, although animating_ is off.
void LyricsGameController::LineDone() {
    animating_ = false;
    if (lyricsIndex_ < lines_.size()) return;
    Log::Info("LyricsGame: every line found");
    ResumeMusic();
    LevelManager::LevelFinish();
}

}  // namespace tx
