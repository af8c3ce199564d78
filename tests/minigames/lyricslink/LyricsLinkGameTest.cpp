// The lyrics link game on a small stage: a game built in code (a left and a right cell to copy,
// a line to copy), its recordings loaded through a stand-in asset system (each of a known
// length), entered as a mini-game level, its taps made on the cells themselves, the engine
// stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/GameSounds.h"
#include "level/core/LevelTestStage.h"
#include "minigames/lyricslink/LeftCell.h"
#include "minigames/lyricslink/LyricsLinkGameController.h"
#include "minigames/lyricslink/RightCell.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Seat.h"
#include "platform/input/PointerEventData.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tx::test {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// What the game asks of the sounds: "play:<clip>", "stop:<clip>", "pause", "resume".
class SoundRecorder : public GameSounds {
public:
    // Plays, stops and music calls share one list, so a test can check their order across kinds,
    // such as a stop coming before the next play.
    void PlayClip(AudioClip* clip) override { calls.push_back("play:" + (clip ? clip->Name() : "<none>")); }
    void StopClip(AudioClip* clip) override { calls.push_back("stop:" + (clip ? clip->Name() : "<none>")); }
    void PauseMusic() override { calls.push_back("pause"); }
    void ResumeMusic() override { calls.push_back("resume"); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> calls;

private:
    // Last in the class, so the list is ready before the seat is taken.
    Seating seat_ = Seat<GameSounds>::Take(*this);
};

// Makes the asset key of a clip. In the name the leading digit is the pair number and the rest is
// the fragment shown on the cell: "1春眠不觉晓" gives number 1 and the text "春眠不觉晓". A left and a right
// clip with the same number belong together.
std::string Key(const std::string& name) { return "Assets/Link/" + name + ".wav"; }

class LyricsLinkGameTest : public ::testing::Test {
protected:
    // The level is entered before a game is made, since the finish is checked on this level. The
    // clips are registered here too, so a test may still change an entry before Make starts the
    // loads.
    LyricsLinkGameTest() {
        stage.Level(1)->targetSceneName = "LyricsLinkScene";
        LevelManager::EnterLevel(stage.Level(1));
        stage.Step(2);
        // Recordings of known lengths; a 60-frames-a-second step makes them whole frames.
        for (const auto& [name, seconds] : std::vector<std::pair<std::string, double>>{{"1春眠不觉晓", 1.0},
                                                                                       {"2举头望明月", 1.0},
                                                                                       {"3谁知盘中餐", 1.0},
                                                                                       {"1处处闻啼鸟", 0.5},
                                                                                       {"2低头思故乡", 1.5},
                                                                                       {"3粒粒皆辛苦", 1.0},
                                                                                       {"9疑是地上霜", 1.0}})
            AddClip(name, seconds);
        // Sorts the game's lines into two lists: error level goes to errors, other levels to
        // infos. Tests read the last info line for the latest action and expect errors to be empty
        // with sound content.
        logId = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (!text.starts_with("LyricsLinkGame")) return;
            (level == LogLevel::Error ? errors : infos).emplace_back(text);
        });
    }
    ~LyricsLinkGameTest() override { Log::RemoveListener(logId); }

    // Registers a loader that builds the clip when asked, and the number of frames the load takes,
    // 1 here. The lambda holds name and seconds by value because it runs after this call has
    // returned. At 1000 samples a second the count equals milliseconds: 1.5 s makes 1500 samples,
    // with no sound data behind them. A second call with the same name replaces the entry.
    void AddClip(const std::string& name, double seconds) {
        stage.assets->entries[Key(name)] = {[name, seconds]() -> Object* {
                                                AudioClip::Format format;
                                                format.channels = 1;
                                                format.frequency = 1000;
                                                format.samples = static_cast<std::int64_t>(seconds * 1000);
                                                return new AudioClip(name, format, {});
                                            },
                                            1};
    }

    // The game made lifeless with `setup` applied, then copied into the live scene as a placed
    // template is, its shuffles seeded, and stepped through its first frame and the loads.
    // Fragments by default: three pairs and a right decoy, three colours.
    LyricsLinkGameController* Make(const std::function<void(LyricsLinkGameController&)>& setup = {},
                                   std::uint32_t seed = 7) {
        // The template is assembled in a holder scene, so the game there does not start before its
        // fields are filled in. The copy made at the end is the one that runs and is returned.
        Scene& holder = World::Get().CreateHolderScene("lyrics link");
        GameObject* root = GameObject::CreateIn("LyricsLink", holder);
        root->AddComponent<RectTransform>();
        auto* game = root->AddComponent<LyricsLinkGameController>();
        Transform* r = root->GetTransform();
        // Builds a column with one cell and returns the cell, not the column; the column is its
        // parent. The cell is 100 wide, so its side edges lie 50 from its middle, which the
        // expected line ends are computed from.
        const auto column = [r](const char* name) {
            GameObject* go = GameObject::Create(name, r);
            go->AddComponent<RectTransform>();
            GameObject* cell = GameObject::Create("Cell", go->GetTransform());
            cell->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
            cell->AddComponent<Image>();
            GameObject::Create("Text", cell->GetTransform())->AddComponent<Text>();
            return cell;
        };
        game->leftCellGo = column("Left");
        GameObject* right = column("Right");
        game->rightCellGo = right;
        game->rightRoot = right->GetTransform()->Parent()->GetGameObject()->GetComponent<RectTransform>();
        // Shifting the lines' parent up by 50 makes a missing conversion visible: a cell at y =
        // -60 must give a line point at y = -110.
        GameObject* lines = GameObject::Create("Lines", r);
        lines->AddComponent<RectTransform>()->SetAnchoredPosition({0, 50});  // the lines' space is not the cells'
        game->linkLineInstance = GameObject::Create("Line", lines->GetTransform())->AddComponent<LineGraphic>();
        // Numbers 1 to 3 occur in both columns and make the pairs; 9 occurs on the right alone and
        // is the decoy. Three colours match the three pairs, so the default game has no content
        // fault.
        game->leftAudioClip = {Key("1春眠不觉晓"), Key("2举头望明月"), Key("3谁知盘中餐")};
        game->rightAudioClip = {Key("1处处闻啼鸟"), Key("2低头思故乡"), Key("3粒粒皆辛苦"), Key("9疑是地上霜")};
        game->linkColors = {kRed, kGreen, kBlue};
        // Runs after the defaults, so a test states just what differs, and before the copy, so the
        // running game starts with the change.
        if (setup) setup(*game);
        GameObject* copy = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        auto* live = copy->GetComponent<LyricsLinkGameController>();
        // The seed has to be set before the first step, because the shuffles happen in the setup
        // of the first frame.
        live->SetRandomSeed(seed);
        stage.Step(3);  // the first frame sets up; the recordings load
        return live;
    }
    // Puts the left cells in a column at x = -200 and the right ones at x = 200 (the layout
    // groups of the real template do that).
    static void Spread(LyricsLinkGameController* game) {
        // Needs the cells to exist, so call it after Make. Row i goes to y = -60 * i: 0, -60, -120
        // and so on. The right column is shuffled, so the row of a right fragment depends on the
        // seed and has to be read from its cell.
        for (std::size_t i = 0; i < game->LeftCells().size(); ++i)
            game->LeftCells()[i]->GetTransform()->SetPosition({-200, -60.0f * static_cast<float>(i), 0});
        for (std::size_t i = 0; i < game->RightCells().size(); ++i)
            game->RightCells()[i]->GetTransform()->SetPosition({200, -60.0f * static_cast<float>(i), 0});
    }
    static std::vector<std::string> Texts(const auto& cells) {
        std::vector<std::string> out;
        for (const auto& cell : cells) out.push_back(cell->FragmentText());
        return out;
    }
    // Gives null for an unknown text; Tap then reports a failure. With the same text twice in a
    // column, the first cell in the column's order is returned.
    static LeftCell* Left(LyricsLinkGameController* game, const std::string& text) {
        for (const Ref<LeftCell>& cell : game->LeftCells())
            if (cell->FragmentText() == text) return cell.Get();
        return nullptr;
    }
    static RightCell* Right(LyricsLinkGameController* game, const std::string& text) {
        for (const Ref<RightCell>& cell : game->RightCells())
            if (cell->FragmentText() == text) return cell.Get();
        return nullptr;
    }
    // Calls the click handler directly, without a screen position or a hit test, so tests that do
    // not look at the lines need no Spread. A failed assertion here returns from Tap alone, and
    // the test itself runs on.
    static void Tap(LyricsLinkCell* cell) {
        ASSERT_NE(cell, nullptr);
        PointerEventData data;
        cell->OnPointerClick(data);
    }
    // A whole link: the left fragment, its partner, and the line's drawing to its end.
    void Link(LyricsLinkGameController* game, const std::string& left, const std::string& right) {
        Tap(Left(game, left));
        Tap(Right(game, right));
        ASSERT_TRUE(game->Animating()) << left << " / " << right;
        // The bound keeps a drawing that does not end from hanging the test. It is ample: the
        // longest recording, 1.5 s, takes 90 frames at 60 a second. Running into it is no failure
        // here, so the caller's checks have to notice.
        for (int i = 0; i < 200 && game->Animating(); ++i) stage.Step(1);
    }

    // First member, so the stage is built before the recorder takes its seat and is destroyed
    // after it.
    LevelStage stage;
    SoundRecorder sounds;
    std::uint64_t logId = 0;
    std::vector<std::string> errors, infos;
};

// Makes one game per seed and compares the orders over all seeds, since a single shuffle may by
// chance give back the original order. Fixed seeds keep the outcome the same from run to run.
TEST_F(LyricsLinkGameTest, TheLeftColumnKeepsItsOrderWhileTheRightColumnAndTheColoursAreShuffled) {
    std::set<std::vector<std::string>> rightOrders;
    std::set<std::vector<float>> colourOrders;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        LyricsLinkGameController* game = Make({}, seed);
        ASSERT_TRUE(game->SetUp());
        EXPECT_EQ(Texts(game->LeftCells()), (std::vector<std::string>{"春眠不觉晓", "举头望明月", "谁知盘中餐"}));
        std::vector<std::string> right = Texts(game->RightCells());
        // Stored before the sort below, which would otherwise make the orders equal. The sorted
        // copy then shows that shuffling neither loses nor doubles a fragment.
        rightOrders.insert(right);
        std::sort(right.begin(), right.end());
        EXPECT_EQ(right, (std::vector<std::string>{"低头思故乡", "处处闻啼鸟", "疑是地上霜", "粒粒皆辛苦"}));
        std::vector<float> colours;  // each colour by its first non-zero channel's index
        // Red becomes 0, green 1 and blue 2, so a queue of green, red, blue is stored as {1, 0,
        // 2}. Numbers can be sorted and kept in a set without an ordering for colours.
        for (const Color& c : game->ColorQueue()) colours.push_back(c.r > 0 ? 0.0f : c.g > 0 ? 1.0f : 2.0f);
        colourOrders.insert(colours);
        std::sort(colours.begin(), colours.end());
        EXPECT_EQ(colours, (std::vector<float>{0, 1, 2}));
        // Four right cells but three links: the decoy's number has no counterpart on the left.
        EXPECT_EQ(game->LinksToMake(), 3u);
        EXPECT_FALSE(game->leftCellGo->ActiveSelf()) << "the template shows";
        EXPECT_FALSE(game->linkLineInstance->GetGameObject()->ActiveSelf());
        for (const Ref<RightCell>& cell : game->RightCells()) {
            EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
            EXPECT_EQ(cell->Label()->GetText(), cell->FragmentText());
            EXPECT_TRUE(cell->Ready());
        }
        // The decoy does carry a pair number; what makes it a decoy is that no left clip has a 9.
        EXPECT_EQ(*Right(game, "疑是地上霜")->Index(), 9);
        // The step lets the destruction take effect before the next game is made, so that the
        // pauses and resumes come out at one per seed.
        Object::Destroy(game->GetGameObject());
        stage.Step(1);
    }
    // Four fragments have 24 orders and three colours have 6, so more than 3 and more than 2
    // different ones are modest demands on twelve seeds.
    EXPECT_GT(rightOrders.size(), 3u) << "the right column is not shuffled";
    EXPECT_GT(colourOrders.size(), 2u) << "the colours are not shuffled";
    // Each game held the music from its first frame and let it go when it went.
    EXPECT_EQ(sounds.Count("pause"), 12);
    EXPECT_EQ(sounds.Count("resume"), 12);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LyricsLinkGameTest, ASecondLeftTapMovesTheSelectionAndStopsTheFirstRecording) {
    LyricsLinkGameController* game = Make();
    // Taken before the taps: the front of the queue is the colour that a selected left cell shows.
    const Color first = game->ColorQueue().front();
    LeftCell* spring = Left(game, "春眠不觉晓");
    LeftCell* moon = Left(game, "举头望明月");
    Tap(spring);
    EXPECT_EQ(game->LastLeftCell(), spring);
    EXPECT_EQ(spring->Tint(), first);
    EXPECT_EQ(sounds.calls.back(), "play:1春眠不觉晓");
    EXPECT_EQ(infos.back(), "LyricsLinkGame: left \"春眠不觉晓\" plays \"Assets/Link/1春眠不觉晓.wav\"");

    Tap(moon);
    EXPECT_EQ(game->LastLeftCell(), moon);
    EXPECT_EQ(spring->Tint(), Color::White());
    EXPECT_EQ(moon->Tint(), first) << "the colour is the same until a link uses it";
    // Checks the whole sequence, because the order counts: the first recording is stopped before
    // the second one starts, so the two do not sound together.
    EXPECT_EQ(sounds.calls,
              (std::vector<std::string>{"pause", "play:1春眠不觉晓", "stop:1春眠不觉晓", "play:2举头望明月"}));
    // Two selections and still three colours: selecting looks at the front colour, and making a
    // link removes it.
    EXPECT_EQ(game->ColorQueue().size(), 3u);
    EXPECT_FALSE(spring->Selected());
}

TEST_F(LyricsLinkGameTest, AWrongPartnerCostsNothingAndLeavesNoMark) {
    LyricsLinkGameController* game = Make();
    // No left selection: a right tap does nothing.
    Tap(Right(game, "处处闻啼鸟"));
    EXPECT_TRUE(game->Lines().empty());
    EXPECT_EQ(sounds.calls, std::vector<std::string>{"pause"});

    // A copy of the queue, not a reference, so that the comparison after the wrong pair is with
    // the earlier state.
    const std::deque<Color> colours = game->ColorQueue();
    LeftCell* spring = Left(game, "春眠不觉晓");
    RightCell* decoy = Right(game, "疑是地上霜");
    Tap(spring);
    Tap(decoy);
    EXPECT_EQ(game->LastLeftCell(), nullptr);
    EXPECT_EQ(spring->Tint(), Color::White());
    EXPECT_EQ(decoy->Tint(), Color::White());
    EXPECT_FALSE(spring->Selected());
    EXPECT_FALSE(game->Animating());
    EXPECT_TRUE(game->Lines().empty());
    EXPECT_EQ(game->ColorQueue(), colours);
    EXPECT_EQ(sounds.calls.back(), "stop:1春眠不觉晓");
    EXPECT_EQ(sounds.Count("play:9疑是地上霜"), 0);
    // Two seconds at 60 frames, longer than any of the recordings, so a link begun by mistake
    // would have had time to finish.
    stage.Step(120);
    EXPECT_TRUE(stage.finishPanels.empty());

    // The same left fragment links afterwards, in the colour it would have had.
    Spread(game);
    Link(game, "春眠不觉晓", "处处闻啼鸟");
    EXPECT_EQ(Right(game, "处处闻啼鸟")->Tint(), colours.front());
}

// Follows one link from the tap to the end of its line: the colour is used and the sounds change
// at once, then the line grows with the right recording, and taps made meanwhile have no effect.
TEST_F(LyricsLinkGameTest, ARightPartnerDrawsTheLineOverItsRecordingWhileTapsAreIgnored) {
    LyricsLinkGameController* game = Make();
    Spread(game);
    const Color colour = game->ColorQueue().front();
    LeftCell* moon = Left(game, "举头望明月");    // at (-200, -60)
    RightCell* home = Right(game, "低头思故乡");  // 1.5 s
    // Read from the cell because the shuffle decides its row; with the default seed fixed it is
    // the same on each run, but no test should depend on which row that is.
    const float homeY = home->GetTransform()->Position().y;
    Tap(moon);
    Tap(home);
    EXPECT_TRUE(game->Animating());
    EXPECT_TRUE(moon->Selected());
    EXPECT_EQ(home->Tint(), colour);
    EXPECT_EQ(moon->Tint(), colour);
    EXPECT_EQ(game->ColorQueue().size(), 2u);
    EXPECT_EQ(sounds.calls,
              (std::vector<std::string>{"pause", "play:2举头望明月", "stop:2举头望明月", "play:2低头思故乡"}));
    EXPECT_EQ(
        infos.back(),
        "LyricsLinkGame: right \"低头思故乡\" plays \"Assets/Link/2低头思故乡.wav\", link 1 of 3 draws over 1.5 s");

    // The line starts at the middle of the left cell's right edge, in the lines' own space.
    ASSERT_EQ(game->Lines().size(), 1u);
    LineGraphic* line = game->Lines()[0].Get();
    EXPECT_TRUE(line->GetGameObject()->ActiveSelf());
    EXPECT_EQ(line->GetColor(), colour);
    // The cell's middle is at (-200, -60); half its width takes x to -150, and the lines' parent,
    // 50 higher, takes y to -110. No frame has passed since the tap, so the end still lies on the
    // start.
    EXPECT_EQ(line->Start(), (Vector2{-150, -110}));
    EXPECT_EQ(line->End(), line->Start());

    // Halfway through the recording, halfway drawn; meanwhile taps change nothing.
    stage.StepSeconds(0.75);
    // The target is worked out the same way: 200 - 50 = 150 across, and 50 less than the cell's y.
    // For a cell at y = -120 it is (150, -170), and the halfway point of the line is (0, -140).
    const Vector2 b{150, homeY - 50};
    EXPECT_NEAR(line->End().x, 0, 0.01);
    EXPECT_NEAR(line->End().y, (-110 + b.y) / 2, 0.01);
    LeftCell* spring = Left(game, "春眠不觉晓");
    Tap(spring);
    EXPECT_EQ(game->LastLeftCell(), nullptr);
    EXPECT_EQ(spring->Tint(), Color::White());
    Tap(Right(game, "处处闻啼鸟"));
    Tap(home);
    EXPECT_EQ(game->Lines().size(), 1u);
    // Four calls as before: the three taps made during the drawing neither played nor stopped a
    // recording.
    EXPECT_EQ(sounds.calls.size(), 4u) << sounds.calls.back();

    // It ends at the middle of the right cell's left edge when the recording does.
    stage.StepSeconds(0.73);
    EXPECT_TRUE(game->Animating());
    stage.StepSeconds(0.03);
    EXPECT_FALSE(game->Animating());
    EXPECT_NEAR(line->End().x, b.x, 1e-3);
    EXPECT_NEAR(line->End().y, b.y, 1e-3);
    // A linked left fragment takes no more selection; the others do.
    Tap(moon);
    EXPECT_EQ(game->LastLeftCell(), nullptr);
    Tap(spring);
    EXPECT_EQ(game->LastLeftCell(), spring);
    EXPECT_EQ(spring->Tint(), game->ColorQueue().front());
}

// The order of links is free; here pair 2 comes last because its 1.5 s recording leaves room to
// look at the game while the final line is being drawn.
TEST_F(LyricsLinkGameTest, TheLevelFinishesOnceTheLastColoursLineIsDrawnAndTapsStayBlocked) {
    LyricsLinkGameController* game = Make();
    Spread(game);
    Link(game, "春眠不觉晓", "处处闻啼鸟");
    Link(game, "谁知盘中餐", "粒粒皆辛苦");
    EXPECT_TRUE(stage.finishPanels.empty());
    Tap(Left(game, "举头望明月"));
    Tap(Right(game, "低头思故乡"));
    stage.StepSeconds(1.48);
    // The last colour goes at the tap, so an empty queue alone must not finish the level; the line
    // has to be complete as well. At 1.48 s of 1.5 s it is not.
    EXPECT_TRUE(game->ColorQueue().empty());
    EXPECT_TRUE(stage.finishPanels.empty()) << "finished before the last line was drawn";
    EXPECT_EQ(sounds.Count("resume"), 0);
    stage.StepSeconds(0.05);
    // Compares the whole list, so it demands exactly one finish, and a successful one.
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(stage.Level(1)->Completed());
    EXPECT_TRUE(game->Finished());
    EXPECT_EQ(sounds.Count("resume"), 1) << "the music goes on after the game";
    EXPECT_EQ(game->Lines().size(), 3u);
    EXPECT_EQ(infos.back(), "LyricsLinkGame: every link is drawn");

    // Nothing takes a tap now; leaving does not let the music go twice.
    const std::size_t heard = sounds.calls.size();
    for (const Ref<LeftCell>& cell : game->LeftCells()) Tap(cell.Get());
    for (const Ref<RightCell>& cell : game->RightCells()) Tap(cell.Get());
    stage.Step(120);
    EXPECT_EQ(sounds.calls.size(), heard);
    EXPECT_EQ(stage.finishPanels.size(), 1u);
    // The music was released when the game finished, so destroying it afterwards must not release
    // it again. A game destroyed unfinished does release it on the way out, as the seed test
    // shows.
    Object::Destroy(game->GetGameObject());
    stage.Step(1);
    EXPECT_EQ(sounds.Count("resume"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// With fewer colours than pairs the level ended with a left fragment still selectable, and its
// tap read the front of an empty colour queue.
TEST_F(LyricsLinkGameTest, WithTheColoursUsedUpALeftTapDoesNothing) {
    LyricsLinkGameController* game = Make([](LyricsLinkGameController& g) { g.linkColors = {kRed, kGreen}; });
    // Asserted so that reading the first error below is valid.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("linkColors: 2 link colours for 3 linkable pairs"), std::string::npos)
        << errors.front();
    Spread(game);
    Link(game, "春眠不觉晓", "处处闻啼鸟");
    Link(game, "举头望明月", "低头思故乡");
    // Two colours allow two links for three pairs, so the level ends with the third left fragment
    // unlinked. Its taps must then leave the empty queue alone.
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true}) << "the last colour finishes the level";
    const std::size_t heard = sounds.calls.size();
    LeftCell* rice = Left(game, "谁知盘中餐");
    Tap(rice);
    EXPECT_EQ(game->LastLeftCell(), nullptr);
    EXPECT_EQ(rice->Tint(), Color::White());
    Tap(Right(game, "粒粒皆辛苦"));
    EXPECT_EQ(sounds.calls.size(), heard);
    EXPECT_EQ(game->Lines().size(), 2u);

    // Nothing to link at all: no colour from the start, and a left tap lights nothing up.
    Object::Destroy(game->GetGameObject());
    stage.Step(1);
    // With the decoy as the sole right clip no pair exists, so the queue starts out empty. That
    // must not be taken for a finished game, which is why Finished is checked as well.
    game = Make([](LyricsLinkGameController& g) { g.rightAudioClip = {Key("9疑是地上霜")}; });
    EXPECT_TRUE(game->ColorQueue().empty());
    EXPECT_FALSE(game->Finished());
    Tap(Left(game, "春眠不觉晓"));
    EXPECT_EQ(game->LastLeftCell(), nullptr);
    EXPECT_EQ(Left(game, "春眠不觉晓")->Tint(), Color::White());
    // The new game's pause is still the latest call; the first game's sounds and its resume came
    // before it.
    EXPECT_EQ(sounds.calls.back(), "pause") << "a recording played";
}

TEST_F(LyricsLinkGameTest, ContentFaultsAreLoggedAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::function<void(LyricsLinkGameController&)> setup;
        std::string logged;  // a part of an error line
        std::size_t links;   // links the game sets out to make
        std::size_t cells;   // left cells shown
    };
    // Each row changes one thing in the default game. The links and cells can differ: without a
    // pair number a left cell is still shown but cannot be linked, giving 2 links for 3 cells. In
    // the row with the doubled number both right cells have the same text, and the first in the
    // shuffled column gets the tap.
    const Case cases[] = {
        {"more colours than pairs", [](LyricsLinkGameController& g) { g.linkColors.push_back(kRed); },
         "1 link colour is left out", 3, 3},
        {"a clip name without a pair number",
         [](LyricsLinkGameController& g) { g.leftAudioClip[2] = "Assets/Link/谁知盘中餐.wav"; },
         "leftAudioClip[2]: the clip \"谁知盘中餐\" has no pair number", 2, 3},
        {"a pair number twice in a column",
         [](LyricsLinkGameController& g) { g.rightAudioClip[3] = Key("1处处闻啼鸟"); },
         "rightAudioClip[3]: the clip \"1处处闻啼鸟\" has pair number 1, and so has entry 0", 3, 3},
        {"no left template", [](LyricsLinkGameController& g) { g.leftCellGo = nullptr; }, "no left cell template", 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the whole fixture, so it is emptied to keep an earlier row's error
        // from satisfying this one.
        errors.clear();
        // Needed by the row whose left clip has no number: the recording itself exists, so the
        // name is the fault under test and not a failed load.
        AddClip("谁知盘中餐", 1.0);
        LyricsLinkGameController* game = Make(c.setup);
        // Searches the whole list because one fault may log more than one line, in an order that
        // is not the point here.
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.logged) != std::string::npos && e.find("LyricsLink") != std::string::npos;
        });
        EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
        EXPECT_EQ(game->LinksToMake(), c.links);
        EXPECT_EQ(game->LeftCells().size(), c.cells);
        // Every linkable pair can be linked and the level finishes after the last one.
        Spread(game);
        for (const auto& [left, right] : std::vector<std::pair<std::string, std::string>>{
                 {"春眠不觉晓", "处处闻啼鸟"}, {"举头望明月", "低头思故乡"}, {"谁知盘中餐", "粒粒皆辛苦"}}) {
            LeftCell* l = Left(game, left);
            // Skips what cannot be linked: a missing cell, as in the row without a left template,
            // and a cell without a pair number. Without this, Link would fail on its own
            // assertions.
            if (!l || !l->Index() || game->Finished()) continue;
            Link(game, left, right);
        }
        // A game with nothing to link stays unfinished, as the row without a template shows with 0
        // links.
        EXPECT_EQ(game->Finished(), c.links > 0);
        EXPECT_EQ(game->LinksMade(), c.links);
        Object::Destroy(game->GetGameObject());
        stage.Step(1);
    }
}

TEST_F(LyricsLinkGameTest, WithoutALineOrARecordingALinkStillTakesItsTime) {
    LyricsLinkGameController* game = Make([](LyricsLinkGameController& g) {
        // Removes both things that a link is drawn with and timed by: the line, and for pair 1 the
        // right recording. The number in the clip name still pairs the cell with its left partner.
        g.linkLineInstance = nullptr;
        g.rightAudioClip[0] = Key("1没有录音");  // no such recording
    });
    // Exactly two errors in a fixed order: the template fault is found at setup, the recording
    // fault when its load fails.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no link line template"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("the recording \"Assets/Link/1没有录音.wav\" of the right cell"), std::string::npos)
        << errors[1];
    Tap(Left(game, "春眠不觉晓"));
    // The text comes from the clip's name, so the cell can be found and tapped although its
    // recording did not load. A failed load must not leave a cell blocked for good.
    Tap(Right(game, "没有录音"));
    EXPECT_TRUE(game->Animating());
    EXPECT_EQ(sounds.calls.back(), "stop:1春眠不觉晓") << "a recording that is not there plays nothing";
    // Without a recording the link lasts kSilentLinkSeconds. The steps look at it 0.05 s before
    // that time and, after another 0.1 s, 0.05 s past it.
    stage.StepSeconds(LyricsLinkGameController::kSilentLinkSeconds - 0.05);
    EXPECT_TRUE(game->Animating());
    stage.StepSeconds(0.1);
    EXPECT_FALSE(game->Animating());
    EXPECT_EQ(game->ColorQueue().size(), 2u);
}

TEST_F(LyricsLinkGameTest, CellsTakeNoTapUntilTheirRecordingHasLoaded) {
    // Set before Make, which starts the loads: this one recording now takes 30 frames instead of
    // 1. Make steps 3 frames, so its cell is still waiting when the first tap comes.
    stage.assets->entries[Key("1春眠不觉晓")].frames = 30;
    LyricsLinkGameController* game = Make();
    LeftCell* spring = Left(game, "春眠不觉晓");
    EXPECT_FALSE(spring->Ready());
    Tap(spring);
    EXPECT_EQ(game->LastLeftCell(), nullptr);
    // With the 3 frames stepped in Make this is more than the load needs. The ignored tap is not
    // kept for later, so the cell has to be tapped again.
    stage.Step(30);
    EXPECT_TRUE(spring->Ready());
    Tap(spring);
    EXPECT_EQ(game->LastLeftCell(), spring);
    EXPECT_EQ(sounds.calls.back(), "play:1春眠不觉晓");
}

}  // namespace
}  // namespace tx::test
