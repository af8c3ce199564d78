// Which questions of a word guess game's lists can be played, and what is wrong with the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/wordguess/WordGuessQuestions.h"

namespace tx::test {
namespace {

// One row of the table: three parallel lists, the two limits handed to the constructor after them,
// and what must come out. The lists may differ in length, as the row with three answers and two
// pools shows.
struct Case {
    const char* name;
    std::vector<std::string> pictures, pools, answers;
    int slots, pool;
    std::vector<std::string> faults;    // "field[index]" or "field" for the whole list
    std::vector<std::size_t> playable;  // positions in the lists
};

TEST(WordGuessQuestions, FaultsAreNamedByListAndEntryAndOnlySoundQuestionsArePlayed) {
    const Case cases[] = {
        {"sound", {"a.svg", "b.svg"}, {"画蛇添足龙点", "向日葵花"}, {"画蛇添足", "向日葵"}, 4, 12, {}, {0, 1}},
        {"lists of different lengths: the complete questions stay",
         {"a.svg", "b.svg", "c.svg"},
         {"画蛇添足", "向日葵"},
         {"画蛇添足", "向日葵", "井底之蛙"},
         4,
         12,
         {"answers"},
         {0, 1}},
        {"a pool that lacks a character of its answer",
         {"a.svg", "b.svg"},
         {"画蛇添龙点睛", "向日葵"},
         {"画蛇添足", "向日葵"},
         4,
         12,
         {"questionCharacters[0]"},
         {1}},
        {"a character the answer has twice is needed twice",
         {"a.svg", "b.svg"},
         {"人山海天", "人山人海"},
         {"人山人海", "人山人海"},
         4,
         12,
         {"questionCharacters[0]"},
         {1}},
        {"an answer longer than the slots",
         {"a.svg", "b.svg"},
         {"一二三四五六", "向日葵"},
         {"一二三四五", "向日葵"},
         4,
         12,
         {"answers[0]"},
         {1}},
        {"a pool larger than its grid", {"a.svg"}, {"向日葵一二三四"}, {"向日葵"}, 4, 6, {"questionCharacters[0]"}, {}},
        {"an empty answer and a blank picture",
         {"a.svg", " "},
         {"向日葵", "向日葵"},
         {"", "向日葵"},
         4,
         12,
         {"answers[0]", "questionSprites[1]"},
         {}},
        {"no room at all", {"a.svg"}, {"向日葵"}, {"向日葵"}, 0, 12, {"slotCapacity"}, {}},
        // A character is a code point: one outside the basic plane counts once.
        {"characters are code points", {"a.svg"}, {"𠀋日葵"}, {"𠀋日葵"}, 3, 3, {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row "a character the answer has twice" shows the counting: the pool of entry 0 holds
        // 人 once while its answer needs it twice, so that entry is faulty. Entry 1 has the same
        // answer and a pool with two 人, and stays playable.
        const WordGuessQuestions questions(c.pictures, c.pools, c.answers, c.slots, c.pool);
        std::vector<std::string> faults;
        for (const WordGuessProblem& p : questions.Problems()) {
            // The index is optional and is read only when set. A fault of a whole list gives the
            // bare name, such as "answers", and one of an entry gives "questionSprites[1]".
            faults.push_back(p.index ? p.field + "[" + std::to_string(*p.index) + "]" : p.field);
            EXPECT_FALSE(p.message.empty());
        }
        // Whole vectors are compared, so the order of the faults counts too: "answers[0]" has to
        // come before "questionSprites[1]".
        EXPECT_EQ(faults, c.faults);
        EXPECT_EQ(questions.PlayableIndexes(), c.playable);
        // The loop below reads one playable question for each expected position, so a wrong size
        // has to stop the test here.
        ASSERT_EQ(questions.Playable().size(), c.playable.size());
        // Playable() closes the gaps: with {1} expected, its entry 0 must carry the picture from
        // position 1 of the lists, "b.svg".
        for (std::size_t i = 0; i < c.playable.size(); ++i)
            EXPECT_EQ(questions.Playable()[i].picture, c.pictures[c.playable[i]]);
    }
}

TEST(WordGuessQuestions, AMissingCharacterIsNamedInTheMessage) {
    const WordGuessQuestions questions({"a.svg"}, {"守株待"}, {"守株待兔"}, 4, 12);
    ASSERT_EQ(questions.Problems().size(), 1u);
    EXPECT_NE(questions.Problems()[0].message.find("\"兔\""), std::string::npos) << questions.Problems()[0].message;
    // Each of these characters takes several bytes in UTF-8, so three entries in the answer show
    // that it is split by character and not by byte.
    const WordGuessQuestions split({"a.svg"}, {"一二三"}, {"一二三"}, 4, 12);
    ASSERT_EQ(split.Playable().size(), 1u);
    EXPECT_EQ(split.Playable()[0].answer, (std::vector<std::string>{"一", "二", "三"}));
}

}  // namespace
}  // namespace tx::test
