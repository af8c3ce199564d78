/*
 * Builds the two columns and runs the linking. SetUpGame copies a cell for each clip key, shuffles
 * the colours and the right column, and pauses the music. A left tap selects a cell; a right tap
 * then either drops the selection or goes to Link, which plays the right recording while a line is
 * drawn. The colour queue ties this together: its front lights the selected cell, Link takes that
 * colour, and LinkDrawn ends the level once the queue is empty. Taps are refused while a line is
 * drawn and after the end.
 */
#include "minigames/lyricslink/LyricsLinkGameController.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/GameSounds.h"
#include "level/LevelManager.h"
#include "minigames/lyricslink/LeftCell.h"
#include "minigames/lyricslink/LyricsLinkFragments.h"
#include "minigames/lyricslink/RightCell.h"
#include "platform/content/AssetKind.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Log.h"
#include "platform/rx/Rx.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LineGraphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneInfoManager.h"

namespace tx {
namespace {

// The middle of a cell's left or right edge, in `space` (the world when there is none).
Vector2 EdgeMiddle(const LyricsLinkCell& cell, bool rightEdge, const Transform* space) {
    // A cell without a RectTransform has no corners to measure, so its own position stands in for
    // the edge.
    const RectTransform* rect = cell.GetComponent<RectTransform>();
    Vector3 world = cell.GetTransform()->Position();
    if (rect) {
        const auto corners = rect->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
        // The mean of an edge's two corners is its middle: (4, 1) and (4, 3) give (4, 2).
        world = rightEdge ? (corners[2] + corners[3]) * 0.5f : (corners[0] + corners[1]) * 0.5f;
    }
    const Vector3 local = space ? space->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// Shuffles as the game does: a random key per entry, in ascending order of the keys.
template <class T>
std::vector<T> Shuffled(const std::vector<T>& entries, std::mt19937& random) {
    // Keys 7, 2, 5 drawn for A, B, C give the order B, C, A. Only the keys are compared, so T
    // needs no ordering of its own, and entries with equal keys stay in their given order. The
    // same generator state gives the same result.
    std::vector<std::pair<std::uint32_t, T>> keyed;
    for (const T& entry : entries) keyed.emplace_back(random(), entry);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    for (auto& [key, entry] : keyed) out.push_back(std::move(entry));
    return out;
}

}  // namespace

LyricsLinkGameController::LyricsLinkGameController() = default;
LyricsLinkGameController::~LyricsLinkGameController() = default;

void LyricsLinkGameController::Reflect(TypeInfo<LyricsLinkGameController>& t) {
    t.Field("leftCellGo", &LyricsLinkGameController::leftCellGo)
        .Field("rightCellGo", &LyricsLinkGameController::rightCellGo)
        .Field("rightRoot", &LyricsLinkGameController::rightRoot)
        .Field("leftAudioClip", &LyricsLinkGameController::leftAudioClip, AssetKind::AudioClip)
        .Field("rightAudioClip", &LyricsLinkGameController::rightAudioClip, AssetKind::AudioClip)
        .Field("linkColors", &LyricsLinkGameController::linkColors)
        .Field("linkLineInstance", &LyricsLinkGameController::linkLineInstance)
        .Field("backButton", &LyricsLinkGameController::backButton);
}

std::string LyricsLinkGameController::Where() const { return "LyricsLinkGame \"" + GetTransform()->Path() + "\""; }

LeftCell* LyricsLinkGameController::LastLeftCell() const { return _lastLeftCell.Get(); }

// For a repeatable order this has to come after Awake, which seeds from random_device, and before
// Start, which does the shuffling.
void LyricsLinkGameController::SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }

void LyricsLinkGameController::Awake() {
    TemplateAsset::Awake();
    random_.seed(std::random_device{}());
    if (Button* back = backButton.Get())
        cd_.Add(back->OnClickAsObservable().Subscribe([](const Unit&) { SceneInfoManager::BackScene(); }));
}

void LyricsLinkGameController::Start() { SetUpGame(); }

void LyricsLinkGameController::OnDestroy() {
    cd_.Dispose();
    ReleaseMusic();  // the game left before its end
    TemplateAsset::OnDestroy();
}

void LyricsLinkGameController::SetUpGame() {
    const std::string who = Where();
    // The cell templates get their components; they and the line template stay switched off.
    if (GameObject* go = leftCellGo.Get()) {
        // The component goes onto the template itself, so that the copies made from it below come
        // with their own.
        _leftInstance = Ref<LeftCell>(go->GetOrAddComponent<LeftCell>());
        go->SetActive(false);
    } else {
        Log::Error(who + ": no left cell template (leftCellGo), so no fragment can be linked");
    }
    if (GameObject* go = rightCellGo.Get()) {
        _rightInstance = Ref<RightCell>(go->GetOrAddComponent<RightCell>());
        go->SetActive(false);
    } else {
        Log::Error(who + ": no right cell template (rightCellGo), so no fragment can be linked");
    }
    if (LineGraphic* line = linkLineInstance.Get())
        line->GetGameObject()->SetActive(false);
    else
        Log::Error(who + ": no link line template (linkLineInstance), so links draw no line");

    const LyricsLinkFragments fragments(leftAudioClip, rightAudioClip, linkColors.size());
    for (const LyricsLinkProblem& p : fragments.Problems())
        Log::Error(who + ": " + p.field + (p.index ? "[" + std::to_string(*p.index) + "]" : std::string()) + ": " +
                   p.message);

    // The colours in a shuffled order; those beyond the linkable pairs could never be used.
    std::vector<Color> colours = Shuffled(linkColors, random_);
    // Without one of the templates its column stays empty and no pair can be linked, so the count
    // is 0 and no colour is kept.
    const std::size_t linkable = _leftInstance && _rightInstance ? fragments.LinkablePairs() : 0;
    // Surplus colours have to go because LinkDrawn finishes the level only on an empty queue: with
    // 5 colours for 3 pairs, 2 would stay in it for good. Too few colours are left as they are,
    // and the level then ends after that many links.
    if (colours.size() > linkable) {
        const std::size_t extra = colours.size() - linkable;
        Log::Error(who + ": " + std::to_string(extra) + (extra == 1 ? " link colour is" : " link colours are") +
                   " left out: one colour is used for each pair that can be linked");
        colours.resize(linkable);
    }
    _colorQueue.assign(colours.begin(), colours.end());
    linksToMake_ = _colorQueue.size();

    if (LeftCell* original = _leftInstance.Get())
        for (const std::string& key : leftAudioClip) {
            // The copies go below the template's own parent, in the content's order; only the
            // right column is shuffled.
            LeftCell* copy = Instantiate(*original, original->GetTransform()->Parent());
            if (!copy) break;
            copy->GetGameObject()->SetName("Left" + std::to_string(leftCells_.size() + 1));
            copy->SetCell(key, this);
            leftCells_.emplace_back(copy);
        }
    if (RightCell* original = _rightInstance.Get())
        for (const std::string& key : Shuffled(rightAudioClip, random_)) {
            RightCell* copy = Instantiate(*original, original->GetTransform()->Parent());
            if (!copy) break;
            copy->GetGameObject()->SetName("Right" + std::to_string(rightCells_.size() + 1));
            copy->SetCell(key, this);
            rightCells_.emplace_back(copy);
        }
    // From here on OnLeftClick accepts taps.
    setUp_ = true;
    Log::Info("LyricsLinkGame: " + std::to_string(leftCells_.size()) + " fragments on the left, " +
              std::to_string(rightCells_.size()) + " on the right, " + std::to_string(linksToMake_) + " links to make");

    LevelManager::SpGameStart();
    // The layout is rebuilt a frame later, when the column may be gone, so the callback holds a
    // Ref and tests it. The subscription sits in cd_, which OnDestroy disposes.
    Ref<RectTransform> column = rightRoot;
    cd_.Add(Rx::NextFrame().Subscribe([column](const Unit&) {
        if (RectTransform* rect = column.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }));
    GameSounds::Get().PauseMusic();
    // Notes that this game owes one ResumeMusic, which ReleaseMusic settles.
    musicHeld_ = true;
}

void LyricsLinkGameController::OnLeftClick(LeftCell* cell) {
    if (!cell || !setUp_ || finished_ || _animating || cell->Selected() || !cell->Ready()) return;
    if (_colorQueue.empty()) return;  // every colour is used: nothing to light it up with
    // Another left cell takes over the selection, and the former one turns white and silent. A tap
    // on the cell already selected runs through here too: it is reset, lit again below, and its
    // recording is played anew.
    if (LeftCell* last = _lastLeftCell.Get()) {
        last->SetTint(Color::White());
        last->Stop();
    }
    _lastLeftCell = Ref<LeftCell>(cell);
    // The colour is only looked at, not taken, so it stays first in the queue when the right tap
    // does not match.
    cell->SetTint(_colorQueue.front());
    cell->Play();
}

void LyricsLinkGameController::OnRightClick(RightCell* cell) {
    LeftCell* left = _lastLeftCell.Get();
    // setUp_ needs no test here: a selection is required, and OnLeftClick makes none before the
    // setup is done.
    if (!cell || !left || finished_ || _animating || !cell->Ready()) return;
    // An accepted right tap uses up the selection whether it matches or not; the local `left`
    // still serves the steps below.
    _lastLeftCell.Reset();
    // Both numbers must exist before they are compared. Comparing the optionals directly would
    // make a pair of two fragments that have no number, since two empty optionals are equal.
    if (left->Index() && cell->Index() && *left->Index() == *cell->Index() && !_colorQueue.empty()) {
        Link(left, cell);
        return;
    }
    left->SetTint(Color::White());
    left->Stop();
    Log::Info("LyricsLinkGame: \"" + left->FragmentText() + "\" and \"" + cell->FragmentText() + "\" are not a pair");
}

void LyricsLinkGameController::Link(LeftCell* left, RightCell* right) {
    // This is the colour the left cell was lit with when it was selected, as nothing but Link
    // takes from the queue. That is why only the right cell is tinted below.
    const Color colour = _colorQueue.front();
    _colorQueue.pop_front();
    ++linksMade_;
    // Holds back taps until LinkDrawn clears it, so both ways out of this method must hand `drawn`
    // to a tween; without it the game would stay blocked.
    _animating = true;
    left->SetSelected(true);
    left->Stop();
    // The right recording's length sets the time for the line, so sound and drawing run together;
    // without a recording, kSilentLinkSeconds is used.
    const double seconds = right->ClipSeconds(kSilentLinkSeconds);
    right->Play(", link " + std::to_string(linksMade_) + " of " + std::to_string(linksToMake_) + " draws over " +
                Seconds(seconds) + " s");
    right->SetTint(colour);

    // A Ref, because the tween may complete after the game is gone.
    Ref<LyricsLinkGameController> self(this);
    const auto drawn = [self] {
        if (LyricsLinkGameController* game = self.Get()) game->LinkDrawn();
    };
    LineGraphic* original = linkLineInstance.Get();
    LineGraphic* line = original ? Instantiate(*original, original->GetTransform()->Parent()) : nullptr;
    if (!line) {
        // No line to draw: the link still takes the recording's length.
        Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, seconds).SetTarget(this).OnComplete(drawn);
        return;
    }
    line->GetGameObject()->SetName("Link" + std::to_string(linksMade_));
    line->GetGameObject()->SetActive(true);
    line->SetColor(colour);
    // The line copy shares this parent with its template, so both ends are converted into the
    // parent's space. The line runs from the left cell's right edge to the right cell's left edge.
    const Transform* space = line->GetTransform()->Parent();
    const Vector2 a = EdgeMiddle(*left, true, space);
    const Vector2 b = EdgeMiddle(*right, false, space);
    // Both points start at `a`, so the line has no length until TweenEnd moves its end to `b`.
    line->SetPoints(a, a);
    lines_.emplace_back(line);
    line->TweenEnd(b, seconds).SetEase(Ease::Linear).OnComplete(drawn);
}

void LyricsLinkGameController::LinkDrawn() {
    _animating = false;
    // Link took this link's colour before the drawing began, so an empty queue here means the last
    // line is complete: with 3 colours, the third call gets past this test.
    if (!_colorQueue.empty() || finished_) return;
    finished_ = true;  // taps stay blocked
    Log::Info("LyricsLinkGame: every link is drawn");
    ReleaseMusic();
    LevelManager::LevelFinish();
}

// Called at the level's end and again from OnDestroy. The flag lets the music resume once, and not
// at all when the game goes before SetUpGame has paused it.
void LyricsLinkGameController::ReleaseMusic() {
    if (!musicHeld_) return;
    musicHeld_ = false;
    GameSounds::Get().ResumeMusic();
}

}  // namespace tx
