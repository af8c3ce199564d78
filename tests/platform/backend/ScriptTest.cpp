/*
 * Parses script texts and checks the steps or the problems that come out, without running
 * anything. Two tables carry much of it: one pairs a good line with the ScriptStep expected from
 * it, the other pairs a bad line with a part of the expected message. Both set the line among
 * others, so the reported line number is tested too. The single tests after them cover press
 * counts, several problems in one text, texts without steps and reading from a file. Problems
 * arrive together in one ScriptError, and then no Script is returned.
 */
#include "platform/backend/Script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace tx {
namespace {

struct GoodLine {
    std::string line;
    ScriptStep step;  // line number is checked separately
};

// The fields are seconds, frames and whether frames count; the unused one stays 0, as the parser
// is expected to leave it.
ScriptTime Seconds(double s) { return {s, 0, false}; }
ScriptTime Frames(long f) { return {0, f, true}; }

// The defaults are the values expected for parts a step does not use, such as a scale of 1 for a
// tap.
ScriptStep Step(ScriptStepKind kind, Vector2 from = {}, Vector2 to = {}, float scale = 1, ScriptTime time = {},
                std::string text = {}) {
    ScriptStep s;
    s.kind = kind;
    s.from = from;
    s.to = to;
    s.scale = scale;
    s.time = time;
    s.text = std::move(text);
    return s;
}

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesToTheStep) {
    const GoodLine& c = GetParam();
    // The comment and the empty line make no steps but are counted, so the line under test is
    // number 3.
    const Script script = Script::Parse("# a comment first\n\n" + c.line + "\n", "run.txt");
    ASSERT_EQ(script.Steps().size(), 1u);
    const ScriptStep& got = script.Steps()[0];
    EXPECT_EQ(got.line, 3);
    EXPECT_EQ(got.kind, c.step.kind);
    EXPECT_EQ(got.from, c.step.from);
    EXPECT_EQ(got.to, c.step.to);
    EXPECT_FLOAT_EQ(got.scale, c.step.scale);
    EXPECT_EQ(got.time, c.step.time);
    EXPECT_EQ(got.text, c.step.text);
}

using K = ScriptStepKind;
// A time without a unit is in seconds. Where a time is left out, the Script defaults are expected.
// A # starts a comment outside quotes but is plain text inside them, and a backslash puts a quote
// into a quoted word. Screenshot names come through as written, with no .png added here.
INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"wait 1.5s", Step(K::Wait, {}, {}, 1, Seconds(1.5))},
        GoodLine{"wait 2", Step(K::Wait, {}, {}, 1, Seconds(2))},
        GoodLine{"  wait\t30f   # half a second", Step(K::Wait, {}, {}, 1, Frames(30))},
        GoodLine{"wait 0f", Step(K::Wait, {}, {}, 1, Frames(0))}, GoodLine{"tap 540 960", Step(K::Tap, {540, 960})},
        GoodLine{"tap -10.5 2e3", Step(K::Tap, {-10.5f, 2000})},
        GoodLine{"drag 100 200 900 200",
                 Step(K::Drag, {100, 200}, {900, 200}, 1, Seconds(Script::kDefaultDragSeconds))},
        GoodLine{"drag 1 2 3 4 12f", Step(K::Drag, {1, 2}, {3, 4}, 1, Frames(12))},
        GoodLine{"pinch 540 960 2", Step(K::Pinch, {540, 960}, {}, 2, Seconds(Script::kDefaultPinchSeconds))},
        GoodLine{"pinch 540 960 0.5 1s", Step(K::Pinch, {540, 960}, {}, 0.5f, Seconds(1))},
        GoodLine{"tap-object Game/SceneReference/GameUiRoot",
                 Step(K::TapObject, {}, {}, 1, {}, "Game/SceneReference/GameUiRoot")},
        GoodLine{"tap-object \"Main Camera\"", Step(K::TapObject, {}, {}, 1, {}, "Main Camera")},
        GoodLine{"wait-log ready", Step(K::WaitLog, {}, {}, 1, Seconds(Script::kDefaultWaitLogTimeout), "ready")},
        GoodLine{"wait-log \"scene \\\"Level\\\" loaded\" 30s",
                 Step(K::WaitLog, {}, {}, 1, Seconds(30), "scene \"Level\" loaded")},
        GoodLine{"wait-log \"a # not a comment\" 120f", Step(K::WaitLog, {}, {}, 1, Frames(120), "a # not a comment")},
        GoodLine{"expect-log 关卡", Step(K::ExpectLog, {}, {}, 1, {}, "关卡")},
        GoodLine{"type 林小雨", Step(K::Type, {}, {}, 1, {}, "林小雨")},
        GoodLine{"type \"a b\"", Step(K::Type, {}, {}, 1, {}, "a b")},
        GoodLine{"key backspace", Step(K::Key, {}, {}, 1, {}, "backspace")},
        GoodLine{"key enter 2 # twice", Step(K::Key, {}, {}, 1, {}, "enter")},
        GoodLine{"screenshot level-01", Step(K::Screenshot, {}, {}, 1, {}, "level-01")},
        GoodLine{"screenshot shot.v2.png", Step(K::Screenshot, {}, {}, 1, {}, "shot.v2.png")},
        GoodLine{"quit # done", Step(K::Quit)}));

struct BadLine {
    std::string line;
    std::string problem;  // part of the message
};

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, FailsNamingFileLineAndProblem) {
    const BadLine& c = GetParam();
    try {
        // Good lines stand before and after, so a count of one also shows that the bad line does
        // not spoil its neighbours.
        Script::Parse("wait 1f\n# fine so far\n" + c.line + "\nquit\n", "dir/run.txt");
        FAIL() << "parsed: " << c.line;
    } catch (const ScriptError& e) {
        ASSERT_EQ(e.Problems().size(), 1u) << e.what();
        EXPECT_EQ(e.Problems()[0].line, 3);
        EXPECT_NE(e.Problems()[0].message.find(c.problem), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("dir/run.txt:3: ", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, ScriptBadLine,
    ::testing::Values(BadLine{"hover 1 2", "unknown step \"hover\""}, BadLine{"Tap 1 2", "unknown step"},
                      BadLine{"wait", "too few words for wait"}, BadLine{"wait 1s 2s", "too many words"},
                      BadLine{"wait soon", "\"soon\" is not a time"}, BadLine{"wait -1s", "not a time"},
                      BadLine{"wait 1.5f", "not a time"}, BadLine{"wait f", "not a time"},
                      BadLine{"wait nan", "not a time"}, BadLine{"tap 10", "too few words for tap"},
                      BadLine{"tap 10 y", "\"y\" is not a number"}, BadLine{"tap 1 2 3", "too many words"},
                      BadLine{"tap 1e999 2", "not a number"}, BadLine{"drag 1 2 3", "too few words for drag"},
                      BadLine{"drag 1 2 3 4 slowly", "not a time"}, BadLine{"pinch 1 2 0", "SCALE above 0"},
                      BadLine{"pinch 1 2 -2", "SCALE above 0"}, BadLine{"tap-object", "too few words"},
                      BadLine{"tap-object a b", "too many words"}, BadLine{"tap-object \"\"", "needs an object name"},
                      BadLine{"wait-log \"never closed", "not closed"},
                      BadLine{"wait-log \"ab\"cd", "must end the word"}, BadLine{"wait-log ready soon", "not a time"},
                      BadLine{"expect-log", "too few words"}, BadLine{"screenshot ../up", "plain file name"},
                      BadLine{"screenshot a/b", "plain file name"}, BadLine{"screenshot /tmp/x", "plain file name"},
                      BadLine{"screenshot a\\b", "plain file name"}, BadLine{"screenshot ..", "plain file name"},
                      BadLine{"quit now", "too many words"}, BadLine{"type", "too few words for type"},
                      BadLine{"type a b", "too many words"}, BadLine{"type \"\"", "needs a text"},
                      BadLine{"key", "too few words for key"}, BadLine{"key tab", "unknown key \"tab\""},
                      BadLine{"key Backspace", "unknown key"}, BadLine{"key enter 0", "number of presses"},
                      BadLine{"key enter 2x", "number of presses"}, BadLine{"key enter 1 2", "too many words"}));

// A key step without a number means one press. Several presses stay one step with a count, not 18
// steps.
TEST(Script, AKeyStepCountsItsPresses) {
    const Script script = Script::Parse("key backspace\nkey backspace 18\n", "run.txt");
    ASSERT_EQ(script.Steps().size(), 2u);
    EXPECT_EQ(script.Steps()[0].times, 1);
    EXPECT_EQ(script.Steps()[1].times, 18);
}

TEST(Script, EveryProblemIsReportedWithItsLineAndNothingRuns) {
    const std::string text = "tap 1 2\r\nwait soon\n\n   \n# tap x\nfly\ntap-object Door\nscreenshot ../x";
    try {
        Script::Parse(text, "s.txt");
        FAIL();
    } catch (const ScriptError& e) {
        ASSERT_EQ(e.Problems().size(), 3u) << e.what();
        EXPECT_EQ(e.Problems()[0].line, 2);
        EXPECT_EQ(e.Problems()[1].line, 6);
        EXPECT_EQ(e.Problems()[2].line, 8);
        const std::string what = e.what();
        EXPECT_NE(what.find("s.txt:2: "), std::string::npos);
        // The newline in front shows that each problem after the first begins a line of its own.
        EXPECT_NE(what.find("\ns.txt:6: unknown step \"fly\""), std::string::npos);
        EXPECT_NE(what.find("\ns.txt:8: "), std::string::npos);
    }
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoSteps) {
    EXPECT_TRUE(Script::Parse("", "a").Steps().empty());
    EXPECT_TRUE(Script::Parse("# only\n\n  # notes\n", "a").Steps().empty());
}

TEST(Script, LoadReadsAFileAndNamesItInProblems) {
    test::TempFolder folder;
    const auto path = folder.Path() / "run.txt";
    { std::ofstream(path) << "wait 2f\r\ntap 5 6\r\n"; }
    // The temporary stream is destroyed at the end of its statement, so the file is written and
    // closed before it is read.
    const Script script = Script::Load(path);
    EXPECT_EQ(script.File(), path.string());
    ASSERT_EQ(script.Steps().size(), 2u);
    EXPECT_EQ(script.Steps()[1].from, (Vector2{5, 6}));
    EXPECT_EQ(script.Steps()[1].line, 2);

    // A missing file and a folder in place of a file give the same message. No line was read, so
    // the number is 0.
    for (const auto& missing : {folder.Path() / "absent.txt", folder.Path()}) {
        try {
            Script::Load(missing);
            FAIL() << missing;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(missing.string() + ":0: cannot read"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tx
