// The lyrics game on a small stage: a game built in code (a template cell with an image and a
// label under a grid object), entered as a mini-game level, its gestures made on the cells
// themselves (and once through the event system), the engine stepped frame by frame.
//
// The grid, 5 cells a row:      the lines, in order:
//    0 白  1 日  2 依  3 山  4 尽      "白日1.wav"  → 白日     (cells 0 1)
//    5 黄  6 -   7 河  8 入  9 海      "山尽海.wav" → 山尽海   (cells 3 4 9, a bend)
//   10 流 11 欲 12 穷 13 千 14 里      "02千里.wav" → 千里     (cells 13 14)
//   15 目 16 更 17 上 18 一 19 层
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/GameSounds.h"
#include "level/core/LevelTestStage.h"
#include "minigames/lyrics/LyricsCellController.h"
#include "minigames/lyrics/LyricsGameController.h"
#include "minigames/lyrics/LyricsGrid.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputQueue.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "support/LogCapture.h"

namespace tx::test {
namespace {

// Plays the lyrics game the way a player would and checks its cells, lines, sounds and level. Two
// tests put questions straight to LyricsGrid; the others share a fixture that enters a level,
// offers three recordings and builds a game from a template. A gesture is a press, slides and a
// release, and its result shows in the line index, the coloured cells and the selection stack.
// Time moves by stepping the stage, so a test has to step past a recording or an undo before the
// next gesture counts. One recorder per test collects the clips and the music state of the games
// made in it.
constexpr const char* kGrid = "  白日依山尽黄-河入海流欲穷千里目更上一层\n";
// The sprite of a cell that is not selected. The undo has to bring a cell back to exactly this
// key.
constexpr const char* kCell = "Assets/Lyrics/Cell.svg";
// Taken in the order in which lines are found: the first line gets entry 0, the second entry 1.
const std::vector<std::string> kColours = {"Assets/Lyrics/Gold.svg", "Assets/Lyrics/Sky.svg"};

// The clips handed to the effect sounds, by name.
class ClipRecorder : public GameSounds {
public:
    void PlayClip(AudioClip* clip) override { clips.push_back(clip ? clip->Name() : "<none>"); }
    void PauseMusic() override { musicPaused = true; }
    void ResumeMusic() override { musicPaused = false; }
    std::vector<std::string> clips;
    // A flag and not a count: the last call decides, however many pauses came before it.
    bool musicPaused = false;

private:
    // The recorder takes the GameSounds seat while it is being built. As the last member, the
    // seating is made after the clip list and destroyed before it.
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

// Holds the stage and the sound recorder for one test. GoogleTest builds a new fixture per test,
// so clips, finish panels and release counts start from nothing, but they add up over the cases
// looped through inside one test.
class LyricsGameTest : public ::testing::Test {
protected:
    LyricsGameTest() {
        // The scene name is set before the level is entered, and two frames then run so that the
        // entry is over before a test builds its game.
        stage.Level(1)->targetSceneName = "LyricsScene";
        LevelManager::EnterLevel(stage.Level(1));
        stage.Step(2);
        // The three lengths differ on purpose, 1.0, 0.5 and 2.0 s: the waits in the tests are
        // chosen just below or just above them.
        Clip("Assets/Lyrics/白日1.wav", 1.0);
        Clip("Assets/Lyrics/山尽海.wav", 0.5);
        Clip("Assets/Lyrics/02千里.wav", 2.0);
    }

    // A recording of `seconds`, served by the stage's assets a frame after it is asked for.
    void Clip(const std::string& key, double seconds) {
        // The entry holds a function that makes the clip and the number of frames until it is
        // served. The key is captured by value because the function runs long after this call has
        // returned.
        stage.assets->entries[key] = {[key, seconds]() -> Object* {
                                          AudioClip::Format format;
                                          format.channels = 1;
                                          // At 1000 samples a second on one channel the sample
                                          // count is the length in milliseconds: 0.5 s gives 500
                                          // samples. The clip carries no sound data; the tests
                                          // need its name and length.
                                          format.frequency = 1000;
                                          format.samples = static_cast<std::int64_t>(seconds * 1000);
                                          const std::size_t slash = key.find_last_of('/');
                                          // The clip is named by what follows the last slash,
                                          // extension included, which is why the tests expect
                                          // "白日1.wav" and not the whole key.
                                          return new AudioClip(key.substr(slash + 1), format, {});
                                      },
                                      1};
    }

    // The game made lifeless with `setup` applied, then copied into the live scene as a placed
    // template is; stepped until its recordings are in.
    LyricsGameController* Make(const std::function<void(LyricsGameController&)>& setup = {}) {
        // The original is put together in a holder scene, where it does not come to life, so every
        // field can be set before the copied game starts and reads them.
        Scene& holder = World::Get().CreateHolderScene("lyrics");
        GameObject* root = GameObject::CreateIn("Lyrics", holder);
        auto* game = root->AddComponent<LyricsGameController>();
        GameObject* grid = GameObject::Create("Grid", root->GetTransform());
        GameObject* cell = GameObject::Create("Cell", grid->GetTransform());
        cell->AddComponent<Image>();
        auto* controller = cell->AddComponent<LyricsCellController>();
        controller->defaultCellSprite = kCell;
        GameObject::Create("Label", cell->GetTransform())->AddComponent<Text>();
        game->cellInstance = controller;
        game->lyricsCharacters = kGrid;
        game->charactersInLine = 5;
        game->lyricsClips = {"Assets/Lyrics/白日1.wav", "Assets/Lyrics/山尽海.wav", "Assets/Lyrics/02千里.wav"};
        game->cellColorSprites = kColours;
        // Runs after the defaults are in place and before the copy is made, so a test overrides
        // just the fields it cares about and the copy starts with them.
        if (setup) setup(*game);
        // The copy has its own cell template, so tests must reach everything through the returned
        // game. The original is destroyed right after, and three frames give the start and the
        // loading, one frame per clip, time to finish.
        GameObject* copy = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        stage.Step(3);
        return copy->GetComponent<LyricsGameController>();
    }

    // Press on the first cell, slide over the others, release.
    static void Trace(LyricsGameController* game, const std::vector<std::size_t>& cells) {
        // At least one cell is needed, since front() of an empty list is undefined. With a single
        // cell the loop is skipped and the gesture is a plain press and release.
        game->Press(game->Cell(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) game->Slide(game->Cell(cells[i]));
        game->Release();
    }
    // The cells showing a selection, in grid order.
    static std::vector<std::size_t> Coloured(LyricsGameController* game) {
        // Sorted by cell index, not by the order of the trace: a trace of 1 then 0 would still
        // give 0, 1.
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < game->Cells().size(); ++i)
            if (game->Cell(i)->IsSelected()) out.push_back(i);
        return out;
    }
    static std::string Sprite(LyricsGameController* game, std::size_t cell) {
        return game->Cell(cell)->Img()->SpriteKey().key;
    }
    void SettleUndo(LyricsGameController* game) {
        // Stops at 120 frames, so an undo that never ends makes the checks after it fail instead
        // of hanging the run.
        for (int i = 0; i < 120 && game->Animating(); ++i) stage.Step();
    }

    // Declared before the recorder, so it is built first and destroyed last; the recorder leaves
    // its seat while the stage still stands.
    LevelStage stage;
    ClipRecorder sounds;
};

TEST(LyricsGridTest, NeighboursAreSideBySideInARowOrStackedAndNeverAcrossTheEndOfARow) {
    // Indices are signed so that a step off the top or left edge can be asked about: from cell 0,
    // one to the left is -1 and one up is -5.
    const struct {
        std::int64_t from, to;
        bool near;
    } cases[] = {
        {4, 5, false},   {5, 4, false},   // the end of row 0 and the start of row 1
        {0, -1, false},  {0, -5, false},  // cell 0 has nothing to its left or above it
        {0, 1, true},    {0, 5, true},    {1, 0, true},   {5, 0, true},    {12, 7, true},   {12, 17, true},
        {12, 11, true},  {12, 13, true},  {12, 6, false}, {12, 18, false}, {12, 14, false},  // diagonals and two apart
        {19, 24, false}, {14, 15, false},  // below the last row, across a row end
    };
    // Width 5 and 20 cells. The plain difference is not enough: 4 and 5 differ by 1 but lie in
    // rows 0 and 1, and 19 + 5 = 24 is a whole row below but past the last index, 19.
    for (const auto& c : cases) EXPECT_EQ(LyricsGrid::IsNear(c.from, c.to, 5, 20), c.near) << c.from << " → " << c.to;
    // A short last row (12 cells, 5 a row): 7 has no cell below it, 10 none below either.
    EXPECT_TRUE(LyricsGrid::IsNear(6, 11, 5, 12));
    // With 12 cells the last index is 11. From 6 the cell below is 11, which still exists; from 10
    // it would be 15, which does not.
    EXPECT_FALSE(LyricsGrid::IsNear(10, 15, 5, 12));
    EXPECT_FALSE(LyricsGrid::IsNear(0, 1, 0, 12)) << "no row width, no neighbour";
}

TEST(LyricsGridTest, ALinesTextIsTheFirstRunOfNonDigitsOfItsClipsFileName) {
    // Only the file name counts, without folder and extension: the 9 in "Assets/9/白日" is ignored.
    // Leading digits are skipped and the next digit ends the text, so "3春眠4不觉晓" gives 春眠. A name
    // of digits alone gives an empty text.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Assets/MiniGames/Lyrics/Recordings/床前明月光.wav", "床前明月光"},
        {"Assets/A/床前明月光1.wav", "床前明月光"},
        {"Assets/A/02千里.ogg", "千里"},
        {"Assets/A/3春眠4不觉晓.wav", "春眠"},
        {"Assets/A/１２白日.wav", "白日"},  // full-width digits are digits too
        {"Assets/9/白日", "白日"},
        {"Assets/A/2024.wav", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LyricsGrid::LineText(c.key), c.text) << c.key;
}

TEST_F(LyricsGameTest, SetUpCopiesTheCellPerCharacterStartsPlayAndHidesEmptyCells) {
    LyricsGameController* game = Make();
    // The constant has two spaces in front and a line break behind; counting them would give 23
    // cells and shift every index. The assertion ends the test here if the size is wrong, as the
    // loop below reads cells 0 to 19.
    ASSERT_EQ(game->Cells().size(), 20u) << "the grid is trimmed of white space at both ends";
    EXPECT_EQ(game->LineCount(), 3u);
    EXPECT_EQ(game->LineText(0), "白日");
    EXPECT_EQ(game->LineText(2), "千里");
    EXPECT_FALSE(game->cellInstance->GetGameObject()->ActiveSelf()) << "the template stays out of the grid";
    for (std::size_t i = 0; i < 20; ++i) {
        LyricsCellController* cell = game->Cell(i);
        EXPECT_EQ(cell->Index(), i);
        EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
        EXPECT_EQ(cell->GetTransform()->Parent(), game->cellInstance->GetTransform()->Parent());
        EXPECT_EQ(cell->Label()->GetText(), cell->Char());
        const CanvasGroup* group = cell->GetGameObject()->GetComponent<CanvasGroup>();
        EXPECT_EQ(cell->IsAvailable(), i != 6);
        // Cell 6, the "-", is hidden by a canvas group with alpha 0 and stays active. The other
        // cells may have no group at all, or one whose alpha is not 0.
        EXPECT_EQ(group != nullptr && group->Alpha() == 0, i == 6) << i;
    }
    EXPECT_EQ(game->Cell(9)->Char(), "海");
}

TEST_F(LyricsGameTest, ARightLineStaysColouredPlaysItsRecordingAndHoldsInputForItsLength) {
    LyricsGameController* game = Make();
    Trace(game, {0, 1});
    EXPECT_EQ(game->LyricsIndex(), 1u);
    // The line is judged inside the release: index, clip and colours are checked without a single
    // frame in between.
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"白日1.wav"});
    EXPECT_EQ(Coloured(game), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(Sprite(game, 0), kColours[0]);
    EXPECT_TRUE(game->SelectedStack().empty()) << "the stack is emptied, the cells stay coloured";
    EXPECT_TRUE(game->Animating());
    // While the recording plays a press does nothing.
    game->Press(game->Cell(3));
    EXPECT_FALSE(game->Cell(3)->IsSelected());
    // The recording lasts 1.0 s. After 0.9 s input is still held, and after 1.1 s in total it is
    // free again.
    stage.StepSeconds(0.9);
    EXPECT_TRUE(game->Animating());
    stage.StepSeconds(0.2);
    EXPECT_FALSE(game->Animating());
    // The bent second line, in the next colour.
    Trace(game, {3, 4, 9});
    EXPECT_EQ(game->LyricsIndex(), 2u);
    EXPECT_EQ(Sprite(game, 9), kColours[1]);
    EXPECT_EQ(Sprite(game, 0), kColours[0]) << "found lines keep their colour";
    EXPECT_TRUE(stage.finishPanels.empty());
}

// These traces run over neighbouring, filled cells, so no slide fails; it is the release that
// finds the text wrong. Backwards reads 日白, one cell reads 白, three read 白日依, and 千里 is a real
// line whose turn has not come.
TEST_F(LyricsGameTest, WrongTracesAreUndone) {
    const struct {
        const char* what;
        std::vector<std::size_t> cells;
    } cases[] = {
        {"backwards", {1, 0}},
        {"a later line (lines are found in order)", {13, 14}},
        {"too short", {0}},
        {"too long", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game per case, destroyed and stepped away at the end of the loop, so that no
        // colour or running recording reaches the next case.
        LyricsGameController* game = Make();
        Trace(game, c.cells);
        EXPECT_EQ(game->LyricsIndex(), 0u);
        EXPECT_TRUE(game->Animating());
        SettleUndo(game);
        EXPECT_TRUE(Coloured(game).empty());
        EXPECT_EQ(Sprite(game, c.cells.front()), kCell);
        EXPECT_TRUE(game->SelectedStack().empty());
        Trace(game, {0, 1});
        EXPECT_EQ(game->LyricsIndex(), 1u) << "the right line is taken after the undo";
        Object::Destroy(game->GetGameObject());
        stage.Step();
    }
    // The recorder outlives the games of the loop. Four cases with one right trace each make four
    // clips; a wrong trace that played something would make more.
    EXPECT_EQ(sounds.clips.size(), std::size(cases)) << "each right trace after an undo is read out";
}

// Here the slide itself sets the error and starts the undo, before any release. In {7, 6} the
// cells are side by side, so it is the emptiness of 6 that counts; in {0, 1, 0} it is that 0 is
// already in the trace.
TEST_F(LyricsGameTest, ASlideThatLeavesTheNeighbourhoodFailsTheGestureAtOnce) {
    const struct {
        const char* what;
        std::vector<std::size_t> path;  // the last slide fails
    } cases[] = {
        {"across the end of a row (4 and 5 are not neighbours)", {4, 5}},
        {"a diagonal", {0, 6}},
        {"two cells away", {0, 2}},
        {"an empty cell", {7, 6}},
        {"back onto the cell before", {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LyricsGameController* game = Make();
        game->Press(game->Cell(c.path[0]));
        for (std::size_t i = 1; i < c.path.size(); ++i) game->Slide(game->Cell(c.path[i]));
        EXPECT_TRUE(game->IsError());
        EXPECT_FALSE(game->Selecting());
        EXPECT_TRUE(game->Animating()) << "undoing";
        // Further slides add nothing; the release judges nothing.
        game->Slide(game->Cell(c.path[0] + 5));
        game->Release();
        SettleUndo(game);
        EXPECT_TRUE(Coloured(game).empty());
        EXPECT_EQ(game->LyricsIndex(), 0u);
        Object::Destroy(game->GetGameObject());
        stage.Step();
    }
    EXPECT_TRUE(sounds.clips.empty());
}

TEST_F(LyricsGameTest, UndoPopsOneCellEveryFiftiethOfASecondLastCellFirst) {
    LyricsGameController* game = Make([](LyricsGameController& g) {
        // A smaller game, 10 cells in two rows, where the whole first row can be traced as one
        // wrong line of five cells.
        g.lyricsCharacters = "白日依山尽黄河入海流";
        g.lyricsClips = {"Assets/Lyrics/白日1.wav"};
    });
    Trace(game, {0, 1, 2, 3, 4});  // 白日依山尽 is not 白日
    ASSERT_EQ(game->SelectedStack().size(), 5u) << "the stack holds the trace until the undo pops it";
    // Steps of 0.013 s: the n-th pop comes at n × 0.02 s.
    const std::size_t left[] = {5, 4, 4, 3, 2, 2, 1, 0};
    for (std::size_t k = 0; k < std::size(left); ++k) {
        stage.engine.Step(0.013);
        EXPECT_EQ(game->SelectedStack().size(), left[k]) << "after " << (k + 1) * 13 << " ms";
        EXPECT_EQ(Coloured(game).size(), left[k]);
        if (left[k] > 0) {
            // The trace was cells 0 to 4 in order, so with n cells left the highest coloured one
            // is n - 1.
            EXPECT_EQ(Coloured(game).back(), left[k] - 1) << "the last cell goes first";
        }
        EXPECT_EQ(game->Animating(), left[k] > 0);
    }
}

TEST_F(LyricsGameTest, APressOnAnEmptyOrColouredCellStartsNothingAndTheNextRightTraceCounts) {
    const struct {
        const char* what;
        std::size_t cell;
    } cases[] = {{"an empty cell", 6}, {"a coloured cell", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LyricsGameController* game = Make();
        // A found line comes first so that cell 0 is coloured. The wait of 1.1 s outlasts its
        // recording; without it the next press would be refused for that reason and not because of
        // the cell.
        Trace(game, {0, 1});
        stage.StepSeconds(1.1);
        ASSERT_FALSE(game->Animating());
        game->Press(game->Cell(c.cell));
        EXPECT_FALSE(game->StartSelect());
        EXPECT_TRUE(game->SelectedStack().empty());
        // For cell 6 this is cell 7, filled and next to it, which a trace under way could take.
        // For cell 0 it is cell 1, coloured already.
        game->Slide(game->Cell(c.cell + 1));
        EXPECT_EQ(Coloured(game), (std::vector<std::size_t>{0, 1})) << "a slide after it selects nothing";
        game->Release();
        EXPECT_FALSE(game->IsError()) << "the release of a press that started nothing leaves nothing behind";
        EXPECT_FALSE(game->Selecting());
        // The next gesture is judged as any other.
        Trace(game, {3, 4, 9});
        EXPECT_EQ(game->LyricsIndex(), 2u);
        EXPECT_TRUE(game->SelectedStack().empty());
        Object::Destroy(game->GetGameObject());
        stage.Step();
    }
}

TEST_F(LyricsGameTest, APressClearsAnErrorLeftOverFromTheGestureBefore) {
    LyricsGameController* game = Make();
    // A press that starts nothing, its release lost (the pointer left the game).
    game->Press(game->Cell(6));
    // The refused press itself raises the error. A release would clear it, as the test before
    // shows, but none comes here, so the next press has to.
    EXPECT_TRUE(game->IsError());
    Trace(game, {0, 1});
    EXPECT_EQ(game->LyricsIndex(), 1u) << "the right trace was ignored";
    EXPECT_TRUE(game->SelectedStack().empty());
}

TEST_F(LyricsGameTest, TheLevelFinishesOnlyAfterTheLastRecordingAndInputStaysBlockedAfter) {
    LyricsGameController* game = Make();
    Trace(game, {0, 1});
    // Each line but the last needs a wait longer than its recording, 1.1 s for 1.0 and 0.6 s for
    // 0.5, or the next trace would be ignored.
    stage.StepSeconds(1.1);
    Trace(game, {3, 4, 9});
    stage.StepSeconds(0.6);
    Trace(game, {13, 14});
    EXPECT_EQ(game->LyricsIndex(), 3u);
    EXPECT_EQ(sounds.clips, (std::vector<std::string>{"白日1.wav", "山尽海.wav", "02千里.wav"}));
    // The last recording is 2.0 s long: 1.9 s is too early for the finish, and the 0.2 s added
    // below takes it past the end.
    stage.StepSeconds(1.9);
    EXPECT_TRUE(stage.finishPanels.empty()) << "finished before the last line was read out";
    EXPECT_FALSE(LevelManager::CurrentLevel()->Completed());
    stage.StepSeconds(0.2);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(LevelManager::CurrentLevel()->Completed());
    EXPECT_TRUE(game->Finished());
    // No press after the finish does anything.
    LogCapture log({LogLevel::Error});
    game->Press(game->Cell(15));
    EXPECT_FALSE(game->StartSelect());
    EXPECT_FALSE(game->Cell(15)->IsSelected());
    game->Slide(game->Cell(16));
    EXPECT_FALSE(game->Cell(16)->IsSelected());
    game->Release();
    stage.Step(10);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_EQ(log.Count(), 0u) << log.lines.front().text;
    EXPECT_EQ(stage.finishPanels.size(), 1u);
}

// The key ends in 9, for which the fixture registers no clip. The line's text still comes from the
// name, so 白日 can be found; with no recording to wait for, the finish comes within two frames
// instead of after a second.
TEST_F(LyricsGameTest, ARecordingThatDoesNotLoadIsLoggedAndPlayGoesOn) {
    LogCapture log({LogLevel::Error});
    LyricsGameController* game = Make([](LyricsGameController& g) { g.lyricsClips = {"Assets/Lyrics/白日9.wav"}; });
    Trace(game, {0, 1});
    EXPECT_TRUE(
        log.Contains("line 1 of 1 \"白日\" found, but its recording \"Assets/Lyrics/白日9.wav\" could not be loaded"));
    EXPECT_TRUE(sounds.clips.empty());
    stage.Step(2);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
}

TEST_F(LyricsGameTest, ContentFaultsAreLoggedAndNeverReadPastTheLines) {
    {
        SCOPED_TRACE("no clip");
        // The capture opens before the game is made, because this error is logged during set-up.
        LogCapture log({LogLevel::Error});
        LyricsGameController* game = Make([](LyricsGameController& g) { g.lyricsClips.clear(); });
        EXPECT_TRUE(log.Contains("no line to find"));
        EXPECT_EQ(game->LineCount(), 0u);
        Trace(game, {0, 1});
        EXPECT_TRUE(log.Contains("there is no line 1 to compare it with"));
        SettleUndo(game);
        EXPECT_TRUE(Coloured(game).empty());
        // Having no lines must not count as having found them all: zero found of zero would
        // otherwise finish the level at once.
        EXPECT_TRUE(stage.finishPanels.empty());
        Object::Destroy(game->GetGameObject());
        stage.Step();
    }
    {
        SCOPED_TRACE("a clip without a line, no colours");
        LogCapture log({LogLevel::Error});
        LyricsGameController* game = Make([](LyricsGameController& g) {
            g.lyricsClips = {"Assets/Lyrics/2024.wav", "Assets/Lyrics/白日1.wav"};
            g.cellColorSprites.clear();
        });
        EXPECT_TRUE(log.Contains("lyricsClips[0]: the clip \"Assets/Lyrics/2024.wav\" has no line"));
        EXPECT_TRUE(log.Contains("cellColorSprites: there is no sprite for found lines"));
        // The clip without text is dropped and not kept as an empty line, so 白日 moves up from
        // entry 1 to be the first line to find.
        EXPECT_EQ(game->LineCount(), 1u);
        Trace(game, {0, 1});
        EXPECT_EQ(game->LyricsIndex(), 1u) << "the other lines are played";
        stage.StepSeconds(1.1);
        EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    }
}

TEST_F(LyricsGameTest, ThePointerOverACellsLabelPressesSlidesAndReleasesThroughTheEventSystem) {
    LyricsGameController* game = Make();
    const auto over = [&](std::size_t cell) {
        // The hit is the label, a child of the cell, so the event has to find its way up to the
        // cell. The stage's raycaster returns this list, so the test and not the pointer position
        // decides what is hit.
        stage.raycaster.hits = {Ref<GameObject>(game->Cell(cell)->Label()->GetGameObject())};
    };
    const Vector2 points[] = {{100, 100}, {140, 100}, {180, 100}};
    over(0);
    InputQueue::Feed(InputEvent::MouseMove(points[0]));
    InputQueue::Feed(InputEvent::MouseDown(points[0]));
    stage.Step();
    EXPECT_TRUE(game->StartSelect());
    EXPECT_EQ(game->CurrentSelectedCell(), game->Cell(0));
    // A frame over nothing must neither end the trace nor fail it: the slide onto cell 1
    // afterwards still joins cell 0.
    stage.raycaster.hits.clear();  // between the cells: nothing
    InputQueue::Feed(InputEvent::MouseMove(points[1]));
    stage.Step();
    over(1);
    InputQueue::Feed(InputEvent::MouseMove(points[2]));
    stage.Step();
    EXPECT_EQ(game->SelectedStack().size(), 2u);
    InputQueue::Feed(InputEvent::MouseUp(points[2]));
    stage.Step();
    EXPECT_EQ(game->LyricsIndex(), 1u);
    EXPECT_EQ(sounds.clips, std::vector<std::string>{"白日1.wav"});
}

TEST_F(LyricsGameTest, ASecondFingerTakesNoPartInTheTraceOfTheFirst) {
    LyricsGameController* game = Make();
    const auto over = [&](std::size_t cell) {
        stage.raycaster.hits = {Ref<GameObject>(game->Cell(cell)->GetGameObject())};
    };
    over(0);
    InputQueue::Feed(InputEvent::TouchBegin(0, {100, 100}));
    stage.Step();
    // The hit list is shared by both fingers, so it is set anew before the event of the finger
    // that moves next. Cells 13 and 14 are neighbours and spell a line, which makes a mix-up of
    // the two traces show.
    over(13);
    InputQueue::Feed(InputEvent::TouchBegin(1, {300, 300}));
    stage.Step();
    EXPECT_FALSE(game->Cell(13)->IsSelected()) << "the second finger's press joined the trace";
    over(14);
    InputQueue::Feed(InputEvent::TouchMove(1, {340, 300}));
    stage.Step();
    InputQueue::Feed(InputEvent::TouchEnd(1, {340, 300}));
    stage.Step();
    EXPECT_TRUE(game->StartSelect()) << "the second finger's release ended the first one's trace";
    over(1);
    InputQueue::Feed(InputEvent::TouchMove(0, {140, 100}));
    stage.Step();
    InputQueue::Feed(InputEvent::TouchEnd(0, {140, 100}));
    stage.Step();
    EXPECT_EQ(game->LyricsIndex(), 1u);
    EXPECT_EQ(Coloured(game), (std::vector<std::size_t>{0, 1}));
}

TEST_F(LyricsGameTest, TheMusicHoldsWhileTheGameRunsAndGoesOnAtTheFinishOrWhenTheGameLeaves) {
    {
        SCOPED_TRACE("left");
        LyricsGameController* game = Make();
        EXPECT_TRUE(sounds.musicPaused);
        Object::Destroy(game->GetGameObject());
        stage.Step();
        EXPECT_FALSE(sounds.musicPaused);
        // The count is exactly 1: given back, and not twice. The second colour was never shown on
        // a cell, yet it is held and given back too.
        EXPECT_EQ(stage.assets->releases["Assets/Lyrics/白日1.wav"], 1) << "the recordings are given back";
        EXPECT_EQ(stage.assets->releases[kColours[1]], 1) << "the colours are given back";
    }
    {
        SCOPED_TRACE("finished");
        LyricsGameController* game = Make([](LyricsGameController& g) { g.lyricsClips = {"Assets/Lyrics/白日1.wav"}; });
        EXPECT_TRUE(sounds.musicPaused);
        Trace(game, {0, 1});
        // The one line is also the last, so the finish waits for its 1.0 s recording. The music
        // stays paused at 0.9 s and is back at 1.1 s, with the game object still there.
        stage.StepSeconds(0.9);
        EXPECT_TRUE(sounds.musicPaused) << "the line is still read out";
        stage.StepSeconds(0.2);
        EXPECT_FALSE(sounds.musicPaused);
        EXPECT_FALSE(game->MusicHeld());
    }
}

}  // namespace
}  // namespace tx::test
