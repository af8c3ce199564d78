#pragma once
// A guess game on the level rules' test stage: a small game built in code (screens, choice
// buttons, the ad group, the detail panel, a character with animations of a known length, the
// bubble and the progress bar) for a mini-game level that has been entered, with texts that
// read as their identifiers except the counter's format and the two answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/core/LevelTestStage.h"
#include "localisation/MlsGameLink.h"
#include "minigames/guess/GuessGameController.h"
#include "platform/animation/SkeletonAnimationPlayer.h"
#include "platform/content/ObjectCopier.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace tx::test {

// What the game is made of.
struct GuessSetup {
    std::int32_t maxChance = 10;
    // Statement identifiers per question (each reads as itself); the first is the true one.
    std::vector<std::vector<std::string>> questions = {{"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4"}, {"c1", "c2"}};
    int buttons = 4;
    std::vector<std::string> animations = {GuessGameController::kIdleAnimation, GuessGameController::kNodAnimation,
                                           GuessGameController::kShakeAnimation};
    bool character = true;
    float talkSeconds = 1.5f;
};

class GuessGameStage {
public:
    static constexpr double kAnimationSeconds = 1.0;  // every animation of the character
    static constexpr int kMarkers = 6;

    GuessGameStage() {
        level()->targetSceneName = "GuessGameScene";
        LevelManager::EnterLevel(level());
        rules.Step(2);
    }
    LevelInfo* level() const { return rules.Level(1); }

    // Builds the game lifeless, then copies it into the live scene (as a template is placed),
    // so it is created with its fields set.
    GuessGameController* Make(const GuessSetup& setup = {}) {
        Scene& holder = World::Get().CreateHolderScene("guess game");
        GameObject* root = GameObject::CreateIn("Game", holder);
        auto* game = root->AddComponent<GuessGameController>();
        game->maxChance = setup.maxChance;
        game->talkSeconds = setup.talkSeconds;
        game->introduction = MLSID("intro");
        game->conclusion = MLSID("the end");
        for (std::size_t q = 0; q < setup.questions.size(); ++q) {
            GuessGameController::QuestionData data;
            data.title = MLSID("title " + std::to_string(q + 1));
            for (const std::string& id : setup.questions[q]) data.questions.emplace_back(id);
            game->questions.push_back(data);
        }
        const auto make = [](const char* name, GameObject* parent) {
            return GameObject::Create(name, parent->GetTransform());
        };
        const auto button = [&](const char* name, GameObject* parent) {
            GameObject* go = make(name, parent);
            auto* b = go->AddComponent<Button>();
            make("Label", go)->AddComponent<Text>();
            return b;
        };
        GameObject* intro = make("Intro", root);
        game->introductionRoot = intro->AddComponent<CanvasGroup>();
        intro->AddComponent<Button>();
        game->introductionText = make("Text", intro)->AddComponent<Text>();
        game->introductionContinue = make("Continue", intro);
        GameObject* question = make("Question", root);
        game->questionRoot = question->AddComponent<CanvasGroup>();
        game->questionTitleText = make("Title", question)->AddComponent<Text>();
        for (int i = 0; i < setup.buttons; ++i)
            game->questionButtons.emplace_back(button(("Choice" + std::to_string(i + 1)).c_str(), question));
        GameObject* finish = make("Finish", root);
        game->finishRoot = finish->AddComponent<CanvasGroup>();
        game->showConclusionButton = button("Show", finish);
        game->finishButton = button("Done", finish);
        GameObject* conclusion = make("Conclusion", root);
        game->conclusionRoot = conclusion->AddComponent<CanvasGroup>();
        conclusion->AddComponent<Button>();
        game->conclusionText = make("Text", conclusion)->AddComponent<Text>();
        GameObject* ads = make("Ads", root);
        game->adButtonGroup = ads->AddComponent<CanvasGroup>();
        game->tipButton = button("Tip", ads);
        game->addChanceButton = button("More", ads);
        game->chanceCounterText = make("Counter", root)->AddComponent<Text>();
        game->detailButton = button("DetailButton", root);
        GameObject* detail = make("Detail", root);
        game->detailPanel = detail;
        game->detailCloseButton = button("Close", detail);
        game->detailIntroductionText = make("Intro", detail)->AddComponent<Text>();
        GameObject* list = make("List", detail);
        GameObject* cell = make("Cell", list);
        make("Pick", cell)->AddComponent<Text>();
        make("Answer", cell)->AddComponent<Text>();
        cell->SetActive(false);
        game->detailCell = cell;
        if (setup.character) {
            auto* player = make("Character", root)->AddComponent<SkeletonAnimationPlayer>();
            for (const std::string& name : setup.animations) {
                SkeletonAnimation animation;
                animation.name = name;
                animation.length = static_cast<float>(kAnimationSeconds);
                player->animations.push_back(animation);
            }
            game->characterAnim = player;
        }
        GameObject* bubble = make("Bubble", root);
        make("Label", bubble)->AddComponent<Text>();
        game->bubble = bubble->GetTransform();
        GameObject* progress = make("Progress", root);
        progress->AddComponent<RectTransform>();
        game->progressSlider = progress->AddComponent<Slider>();
        GameObject* steps = make("Steps", progress);
        steps->AddComponent<RectTransform>();
        for (int i = 0; i < kMarkers; ++i)
            make(("Step" + std::to_string(i + 1)).c_str(), steps)->AddComponent<RectTransform>();
        game->progressStepRoot = steps->GetTransform();

        GameObject* live = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        GuessGameController* made = live ? live->GetComponent<GuessGameController>() : nullptr;
        if (made) made->SetShuffleSeed(7);
        return made;
    }

    // Parts of the live game.
    GameObject* Part(const std::string& path) const {
        Transform* t = game_root()->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    Button* ButtonAt(const std::string& path) const {
        GameObject* go = Part(path);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    std::string TextAt(const std::string& path) const {
        GameObject* go = Part(path);
        const Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) const {
        GameObject* go = Part(path);
        return go && go->ActiveInHierarchy();
    }

    // The statements on the choice buttons that show, in button order.
    std::vector<std::string> Choices() const {
        std::vector<std::string> out;
        for (const Ref<Button>& b : game()->questionButtons)
            if (b && b->GetGameObject()->ActiveInHierarchy())
                out.push_back(b->GetGameObject()->GetComponentInChildren<Text>(true)->GetText());
        return out;
    }
    // The shown choice reading `statement` (null when none does).
    Button* Choice(const std::string& statement) const {
        for (const Ref<Button>& b : game()->questionButtons)
            if (b && b->GetGameObject()->ActiveInHierarchy() &&
                b->GetGameObject()->GetComponentInChildren<Text>(true)->GetText() == statement)
                return b.Get();
        return nullptr;
    }
    // The history lines: "pick=answer" for every copy of the detail cell that shows.
    std::vector<std::string> History() const {
        std::vector<std::string> out;
        for (const Transform* line : Part("Detail/List")->GetTransform()->Children()) {
            if (!line->GetGameObject()->ActiveSelf()) continue;
            const auto labels = line->GetGameObject()->GetComponentsInChildren<Text>(true);
            out.push_back(labels[0]->GetText() + "=" + labels[1]->GetText());
        }
        return out;
    }

    GuessGameController* game() const { return GuessGameController::Instance(); }
    GameObject* game_root() const { return game()->GetGameObject(); }

    // Steps until the game is in `phase` (false after 30 s).
    bool StepUntil(GuessGameController::Phase phase) {
        for (int i = 0; i < 1800; ++i) {
            if (game() && game()->GamePhase() == phase) return true;
            rules.Step();
        }
        return game() && game()->GamePhase() == phase;
    }
    // Through the introduction: typed, tapped, faded; the first question waits for a pick.
    bool ToQuestions() {
        if (!StepUntilContinueShows()) return false;
        if (!ButtonAt("Intro")->Press()) return false;
        return StepUntil(GuessGameController::Phase::Armed);
    }
    bool StepUntilContinueShows() {
        for (int i = 0; i < 1800 && !Shown("Intro/Continue"); ++i) rules.Step();
        rules.Step();
        return Shown("Intro/Continue");
    }
    // Picks `statement` and waits until the game waits for the next pick (or is elsewhere).
    bool Pick(const std::string& statement) {
        Button* choice = Choice(statement);
        if (!choice || !choice->Press()) return false;
        rules.Step();
        for (int i = 0; i < 1800 && game()->GamePhase() == GuessGameController::Phase::Picking; ++i) rules.Step();
        for (int i = 0; i < 1800 && game()->GamePhase() == GuessGameController::Phase::Presenting; ++i) rules.Step();
        return true;
    }

    LevelStage rules;

private:
    struct Texts : MlsGameLink {
        std::string GetMls(const std::string& id) override {
            static const std::map<std::string, std::string> known = {
                {GuessGameController::kChanceCounterId, "剩余次数：{0}"},
                {GuessGameController::kYesId, "是"},
                {GuessGameController::kNoId, "不是"},
            };
            auto it = known.find(id);
            return it == known.end() ? id : it->second;
        }
    } texts_;
    Seating textsSeat_ = Seat<MlsGameLink>::Take(texts_);
};

}  // namespace tx::test
