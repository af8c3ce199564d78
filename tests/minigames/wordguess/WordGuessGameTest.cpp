// The word guess game on a small stage: a game built in code (a picture, a pool character and
// an answer slot to copy, the labels and buttons), entered as a mini-game level, its taps made
// on the cells themselves, the engine stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/core/LevelTestStage.h"
#include "minigames/wordguess/AnswerCell.h"
#include "minigames/wordguess/CharacterCell.h"
#include "minigames/wordguess/WordGuessGameController.h"
#include "platform/core/Log.h"
#include "platform/input/PointerEventData.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx::test {
namespace {

class WordGuessGameTest : public ::testing::Test {
protected:
    WordGuessGameTest() {
        stage.Level(1)->targetSceneName = "WordGuessScene";
        LevelManager::EnterLevel(stage.Level(1));
        stage.Step(2);
        logId = Log::AddListener([this](LogLevel level, std::string_view text) {
            // The game's own errors (the stage has no pictures to load).
            if (level == LogLevel::Error && text.starts_with("word guess")) errors.emplace_back(text);
        });
    }
    ~WordGuessGameTest() override { Log::RemoveListener(logId); }

    // The game made lifeless with `setup` applied, then copied into the live scene as a placed
    // template is. Questions by default: 向日葵 from a pool of five, then 人山人海 from six.
    WordGuessGameController* Make(const std::function<void(WordGuessGameController&)>& setup = {}) {
        Scene& holder = World::Get().CreateHolderScene("word guess");
        GameObject* root = GameObject::CreateIn("WordGuess", holder);
        auto* game = root->AddComponent<WordGuessGameController>();
        Transform* r = root->GetTransform();
        game->questionImage = GameObject::Create("Picture", r)->AddComponent<Image>();
        game->questionIndexText = GameObject::Create("Progress", r)->AddComponent<Text>();
        game->errorCounterText = GameObject::Create("Retries", r)->AddComponent<Text>();
        game->backButton = GameObject::Create("Back", r)->AddComponent<Button>();
        game->adButton = GameObject::Create("Ad", r)->AddComponent<Button>();
        GameObject* pool = GameObject::Create("Pool", r);
        GameObject* cell = GameObject::Create("Char", pool->GetTransform());
        GameObject* tile = GameObject::Create("Tile", cell->GetTransform());
        tile->AddComponent<Image>();
        GameObject::Create("Text", tile->GetTransform())->AddComponent<Text>();
        GameObject* slots = GameObject::Create("Slots", r);
        GameObject* slot = GameObject::Create("Slot", slots->GetTransform());
        slot->AddComponent<Image>();
        GameObject* place = GameObject::Create("Place", slot->GetTransform());
        place->GetTransform()->SetLocalPosition({0, 10, 0});
        game->CharacterCellGo = cell;
        game->AnswerCellGo = slot;
        game->questionSprites = {"Assets/Q1.svg", "Assets/Q2.svg"};
        game->questionCharacters = {"葵日月向花", "人海山天人云"};
        game->answers = {"向日葵", "人山人海"};
        game->maxErrorCount = 2;
        if (setup) setup(*game);
        GameObject* copy = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        stage.Step(2);  // the cells' first frame
        return copy->GetComponent<WordGuessGameController>();
    }
    // Spreads the shown cells and slots apart (the layout groups of the real template do that).
    static void Spread(WordGuessGameController* game) {
        for (std::size_t i = 0; i < game->CharacterCells().size(); ++i)
            game->CharacterCells()[i]->GetTransform()->SetPosition({100.0f * static_cast<float>(i), -300, 0});
        for (std::size_t i = 0; i < game->AnswerCells().size(); ++i)
            game->AnswerCells()[i]->GetTransform()->SetPosition({100.0f * static_cast<float>(i), 0, 0});
    }
    // The first shown pool cell with `character` that sits in no slot.
    static CharacterCell* Free(WordGuessGameController* game, const std::string& character) {
        for (const Ref<CharacterCell>& cell : game->CharacterCells())
            if (cell && cell->GetGameObject()->ActiveSelf() && cell->Character() == character && !cell->SelectedCell())
                return cell.Get();
        return nullptr;
    }
    static void Tap(Component* cell) {
        PointerEventData data;
        if (auto* c = dynamic_cast<CharacterCell*>(cell)) c->OnPointerClick(data);
        if (auto* s = dynamic_cast<AnswerCell*>(cell)) s->OnPointerClick(data);
    }
    // Taps the free cells of `characters` one after another, letting each move end.
    void Spell(WordGuessGameController* game, const std::vector<std::string>& characters, int frames = 12) {
        for (const std::string& c : characters) {
            CharacterCell* cell = Free(game, c);
            ASSERT_NE(cell, nullptr) << c;
            Tap(cell);
            stage.Step(frames);
        }
    }
    static std::vector<std::string> Placed(WordGuessGameController* game) {
        std::vector<std::string> out;
        for (AnswerCell* slot : game->ShownSlots())
            out.push_back(slot->IsEmpty() ? "_" : slot->CurrentCell()->Character());
        return out;
    }
    static int Shown(const std::vector<Ref<CharacterCell>>& cells) {
        return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Ref<CharacterCell>& c) {
            return c && c->GetGameObject()->ActiveSelf();
        }));
    }

    LevelStage stage;
    std::uint64_t logId = 0;
    std::vector<std::string> errors;
};

TEST_F(WordGuessGameTest, CharactersFillTheSlotsFromTheLeftAndATappedSlotGivesItsCharacterBack) {
    WordGuessGameController* game = Make();
    ASSERT_EQ(game->QuestionCount(), 2u);
    EXPECT_EQ(game->CurrentLife(), 2);
    EXPECT_EQ(Shown(game->CharacterCells()), 5);
    EXPECT_EQ(game->ShownSlots().size(), 3u);
    Spread(game);
    Spell(game, {"日", "月"});
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"日", "月", "_"}));
    AnswerCell* second = game->ShownSlots()[1];
    CharacterCell* moon = second->CurrentCell();
    EXPECT_EQ(moon->Tile()->Position(), second->MovePos()) << "the tile did not arrive in its slot";

    // The slot's character goes home; the next tap fills the leftmost empty slot again.
    Tap(second);
    stage.Step(12);
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"日", "_", "_"}));
    EXPECT_EQ(moon->Tile()->Position(), moon->StartPos());
    EXPECT_EQ(moon->SelectedCell(), nullptr);
    Spell(game, {"向", "花"});
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"日", "向", "花"}));
    EXPECT_EQ(game->CurrentLife(), 1) << "a full wrong answer costs a retry";
}

TEST_F(WordGuessGameTest, AWrongAnswerSendsEveryCharacterBackAndTapsWaitUntilTheyAreHome) {
    WordGuessGameController* game = Make();
    Spread(game);
    Spell(game, {"向", "日"});
    Spell(game, {"花"}, 1);  // the last tile is still on its way
    EXPECT_EQ(game->CurrentLife(), 2) << "judged before the last tile arrived";
    stage.Step(11);
    EXPECT_EQ(game->CurrentLife(), 1);
    EXPECT_TRUE(game->Judging());
    // While the characters go back, a tap places nothing.
    Tap(Free(game, "葵"));
    stage.Step(1);
    EXPECT_EQ(game->MovesInFlight(), 3) << "the two right ones go back too";
    stage.Step(12);
    EXPECT_FALSE(game->Judging());
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"_", "_", "_"}));
    for (const Ref<CharacterCell>& cell : game->CharacterCells())
        EXPECT_EQ(cell->Tile()->Position(), cell->StartPos()) << cell->Character();
    Spell(game, {"向", "日", "葵"});
    EXPECT_EQ(game->QuestionIndex(), 1u);
}

// The return move used to clear a busy flag it never set, so a last character placed during a
// return was judged with the returning one still counted, and taps got in while it was judged.
TEST_F(WordGuessGameTest, JudgingWaitsUntilNoMoveIsInFlight) {
    WordGuessGameController* game = Make();
    Spread(game);
    Spell(game, {"向", "日"});
    Spell(game, {"月"}, 2);      // 月 is on its way to the last slot ...
    Tap(game->ShownSlots()[0]);  // ... when 向 is sent home; 月 arrives first
    EXPECT_EQ(game->MovesInFlight(), 2);
    stage.Step(8);
    EXPECT_EQ(game->MovesInFlight(), 1);
    EXPECT_FALSE(game->ShownSlots()[0]->IsEmpty()) << "向 is still on its way";
    stage.Step(4);
    EXPECT_EQ(game->MovesInFlight(), 0);
    EXPECT_EQ(game->CurrentLife(), 2) << "an answer with a character on its way home was judged";
    EXPECT_FALSE(game->Judging());
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"_", "日", "月"}));

    // A full answer is judged once; taps during the judgement (a slot, a pool character) do nothing.
    Tap(game->ShownSlots()[2]);
    stage.Step(12);
    Spell(game, {"向", "葵"});
    EXPECT_EQ(game->QuestionIndex(), 1u);
    EXPECT_TRUE(game->Judging());
    Tap(game->ShownSlots()[0]);
    Tap(Free(game, "花"));
    stage.Step(12);
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"向", "日", "葵"})) << "a tap got in during the judgement";
    EXPECT_EQ(game->MovesInFlight(), 0);
}

TEST_F(WordGuessGameTest, ARightAnswerMovesOnAfterASecondAndTheLastOneFinishesTheLevel) {
    WordGuessGameController* game = Make([](WordGuessGameController& g) {
        g.questionSprites.push_back("Assets/Q3.svg");
        g.questionCharacters.push_back("一箭双雕二鸟弓");
        g.answers.push_back("一箭双雕");
    });
    Spread(game);
    Spell(game, {"向", "日", "葵"});
    for (AnswerCell* slot : game->ShownSlots()) EXPECT_EQ(slot->CurrentCell()->Tint(), game->correctTint);
    stage.StepSeconds(0.8);
    EXPECT_EQ(game->ShownSlots().size(), 3u) << "the next question came before its second";
    stage.StepSeconds(0.3);
    // The second question: one more slot and pool cell are copied; the tiles look as before.
    ASSERT_EQ(game->ShownSlots().size(), 4u);
    EXPECT_EQ(Shown(game->CharacterCells()), 6);
    for (const Ref<CharacterCell>& cell : game->CharacterCells()) EXPECT_NE(cell->Tint(), game->correctTint);
    EXPECT_EQ(game->questionImage->SpriteKey().key, "Assets/Q2.svg");
    Spread(game);
    // Two 人 in the pool: either one counts in either slot.
    CharacterCell* first = Free(game, "人");
    Spell(game, {"人"});
    CharacterCell* second = Free(game, "人");
    ASSERT_NE(first, second);
    Spell(game, {"山"});
    Tap(second);
    stage.Step(12);
    Spell(game, {"海"});
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"人", "山", "人", "海"}));
    EXPECT_EQ(game->QuestionIndex(), 2u);
    EXPECT_EQ(game->CurrentLife(), 2);
    stage.StepSeconds(1.1);
    // The third has seven characters: the surplus pool cell hides; the last answer finishes.
    EXPECT_EQ(Shown(game->CharacterCells()), 7);
    EXPECT_EQ(game->CharacterCells().size(), 7u);
    Spread(game);
    Spell(game, {"一", "箭", "双", "雕"});
    EXPECT_TRUE(stage.finishPanels.empty());
    stage.StepSeconds(1.1);
    EXPECT_EQ(stage.finishPanels, std::vector<bool>{true});
    EXPECT_TRUE(stage.Level(1)->Completed());
    EXPECT_TRUE(game->Finished());
    Tap(game->ShownSlots()[0]);
    stage.Step(12);
    EXPECT_FALSE(game->ShownSlots()[0]->IsEmpty()) << "a tap after the finish";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// "Not recorded yet" was the position zero: a tile resting at the world's origin waited for ever.
TEST_F(WordGuessGameTest, ATileRestingAtTheOriginGoesHomeLikeAnyOther) {
    WordGuessGameController* game = Make();
    for (const Ref<AnswerCell>& slot : game->AnswerCells()) slot->GetTransform()->SetPosition({300, 300, 0});
    for (const Ref<CharacterCell>& cell : game->CharacterCells()) {
        ASSERT_TRUE(cell->StartRecorded());
        EXPECT_EQ(cell->StartPos(), Vector3(0, 0, 0));
    }
    Spell(game, {"向", "日", "葵"});
    stage.StepSeconds(1.1);
    ASSERT_EQ(game->QuestionIndex(), 1u);
    for (const Ref<CharacterCell>& cell : game->CharacterCells())
        EXPECT_EQ(cell->Tile()->Position(), Vector3(0, 0, 0)) << "a reused cell did not bring its tile home";
    Spell(game, {"人"});
    Tap(game->ShownSlots()[0]);
    stage.Step(12);
    EXPECT_EQ(game->ShownSlots()[0]->IsEmpty(), true);
    EXPECT_EQ(Free(game, "人")->Tile()->Position(), Vector3(0, 0, 0));
}

TEST_F(WordGuessGameTest, ACellTakesNoTapBeforeItsFirstFrame) {
    WordGuessGameController* game = Make();
    CharacterCell* cell = Free(game, "向");
    // A cell copied and shown this frame has not recorded its tile's home yet.
    CharacterCell* fresh = Instantiate(*cell, cell->GetTransform()->Parent());
    fresh->Setup("向", game);
    EXPECT_FALSE(fresh->StartRecorded());
    Tap(fresh);
    EXPECT_EQ(game->MovesInFlight(), 0);
    stage.Step(1);
    EXPECT_TRUE(fresh->StartRecorded());
}

TEST_F(WordGuessGameTest, TheAdvertAddsThreeRetriesInPlayAndTakesNoTapOnceTheGameHasFailed) {
    WordGuessGameController* game = Make([](WordGuessGameController& g) { g.maxErrorCount = 1; });
    Spread(game);
    ASSERT_TRUE(game->adButton->Press());
    EXPECT_EQ(stage.adPlacements, std::vector<std::string>{"cishu"});
    EXPECT_EQ(game->CurrentLife(), 4);
    stage.grantAds = false;  // closed before the reward: nothing
    ASSERT_TRUE(game->adButton->Press());
    EXPECT_EQ(game->CurrentLife(), 4);
    stage.grantAds = true;
    for (int wrong = 3; wrong >= 0; --wrong) {
        Spell(game, {"月", "花", "日"});
        stage.Step(12);
        EXPECT_EQ(game->CurrentLife(), wrong);
    }
    EXPECT_TRUE(game->Failed());
    EXPECT_EQ(stage.failures, std::vector<LevelFailure>{LevelFailure::OutOfChances});
    EXPECT_FALSE(LevelSecondChance::Get().Offers(LevelFailure::OutOfChances)) << "the game offers no revive";
    // Unavailable after the failure: the button takes no tap, no advert, no retries, no taps.
    EXPECT_FALSE(game->adButton->Press());
    EXPECT_EQ(stage.adPlacements.size(), 2u);
    EXPECT_EQ(game->CurrentLife(), 0);
    Spell(game, {"向"});
    EXPECT_EQ(Placed(game), (std::vector<std::string>{"_", "_", "_"}));
    EXPECT_FALSE(stage.Level(1)->Completed());
}

TEST_F(WordGuessGameTest, BadQuestionsAreLoggedAndLeftOutAndPlayGoesOnWithTheOthers) {
    struct Case {
        const char* name;
        std::function<void(WordGuessGameController&)> setup;
        std::size_t questions;
        std::string logged;  // a part of the error line
    };
    const Case cases[] = {
        {"lists of different lengths", [](WordGuessGameController& g) { g.answers.push_back("井底之蛙"); }, 2,
         "questions after the 2 complete ones are left out"},
        {"a pool that lacks a character", [](WordGuessGameController& g) { g.questionCharacters[0] = "葵日月花"; }, 1,
         "questionCharacters[0]"},
        {"an answer longer than the slots", [](WordGuessGameController& g) { g.slotCapacity = 3; }, 1, "answers[1]"},
        {"no pool template", [](WordGuessGameController& g) { g.CharacterCellGo = nullptr; }, 0,
         "no pool character template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        WordGuessGameController* game = Make(c.setup);
        EXPECT_EQ(game->QuestionCount(), c.questions);
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.logged) != std::string::npos && e.find("WordGuess") != std::string::npos;
        });
        EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
        if (c.questions > 0) {
            // The first sound question is on: its slots are the answer's.
            EXPECT_FALSE(game->ShownSlots().empty());
        } else {
            EXPECT_TRUE(game->ShownSlots().empty());
            stage.Step(30);
            EXPECT_TRUE(stage.finishPanels.empty());
        }
        Object::Destroy(game->GetGameObject());
        stage.Step(1);
    }
}

}  // namespace
}  // namespace tx::test
