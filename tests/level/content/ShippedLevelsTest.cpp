// The shipped levels played end to end on the packed content, as a player would: the level is
// entered through the level manager, every answer is tapped on screen by its object's name (the
// picture panned first where the answer lies outside the start view), the close-ups are closed
// with a tap, and the question and step counters are checked on the way to the finish panel.
// For every level a second run of the game on the same save finds the level completed and the
// next one unlocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "boot/BootStage.h"
#include "boot/GameTypes.h"
#include "level/LevelInfo.h"
#include "level/LevelItemPoint.h"
#include "level/LevelManager.h"
#include "level/LevelQuestionPoint.h"
#include "level/view/LevelItemCellScript.h"
#include "level/view/LevelRootScript.h"
#include "level/view/LevelTopUIScript.h"
#include "localisation/MLSController.h"
#include "platform/assets/AssetSystem.h"
#include "tools/content/ContentPacker.h"
#include "platform/backend/Script.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/physics/PhysicsRaycaster2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "platform/backend/UiScripting.h"
#include "save/SaveHandler.h"
#include "scenes/SceneAssetLoads.h"
#include "scenes/SceneInfoManager.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelSelectionRootScript.h"
#include "stats/StatsManager.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"

namespace tx {
namespace {


// One run of the game on the shipped content, every frame drawn; screenshots of the scripted
// runs go to `shotFolder`.
class GameRun : public test::ShippedGameRun {
public:
    explicit GameRun(const std::filesystem::path& saveFolder) : ShippedGameRun(saveFolder, Options()) {
        screenshotTaker = [this](const std::filesystem::path& path) {
            shots.push_back(path.filename().string());
            return RenderService::Get().Frame().SavePng(shotFolder / path.filename());
        };
    }
    static test::ShippedGameOptions Options() {
        test::ShippedGameOptions options;
        options.drawFrames = true;
        return options;
    }

    bool InPlay() const { return LevelManager::CurrentLevelState() == LevelState::QuestionPending; }
    // Enters `level` and waits until its questions can be answered.
    bool Enter(LevelInfo* level) {
        LevelManager::EnterLevel(level);
        return StepUntil([this] { return InPlay() && LevelRootScript::Instance() && LevelTopUIScript::Instance(); }) &&
               StepUntil([] {
                   const GameObject* picture = LevelRootScript::Instance()->main.Get();
                   const SpriteRenderer* sprite = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
                   return sprite && sprite->GetSprite();
               });
    }
    // Taps the object `name` (after the script `before`); once its close-up is open and has
    // shown for a while, a tap closes it; then waits until the next answer can be given (or the
    // level is finished). `shot`: a screenshot of the open close-up of that name. `tap`: the
    // script line that taps the answer, when that is not a tap on the object itself.
    std::string Answer(const std::string& before, const std::string& name, const std::string& shot = "",
                       const std::string& tap = "") {
        const int question = LevelManager::CurrentLevelQuestion(), step = LevelManager::CurrentLevelStep();
        std::string failure = Play(before + (tap.empty() ? "tap-object " + name + "\n" : tap));
        if (!failure.empty()) return failure;
        if (LevelManager::CurrentLevel()->isFindingLevel || LevelManager::CurrentLevel()->isItemLevel) {
            // A found thing flashes, or a found treasure's name shows on the HUD: no close-up.
            if (!StepUntil([&] {
                    return LevelManager::CurrentLevelState() == LevelState::Finish ||
                           (InPlay() && (LevelManager::CurrentLevelQuestion() != question ||
                                         LevelManager::CurrentLevelStep() != step));
                }))
                return "the find of " + name + " was not counted";
            return "";
        }
        if (!StepUntil([] { return LevelRootScript::Instance() && LevelRootScript::Instance()->FeatureOpen(); }))
            return "the close-up of " + name + " did not open";
        RecordCloseUp(name);
        Frames(70);
        failure = Play((shot.empty() ? std::string() : "screenshot " + shot + "\n") + "tap 540 300\n");
        if (!failure.empty()) return failure;
        if (!StepUntil([this] { return InPlay() || LevelManager::CurrentLevelState() == LevelState::Finish; }))
            return "after " + name + " the level neither waits for an answer nor is finished";
        return "";
    }
    // What the open close-up shows: its text and the copies over its image; and a complaint when
    // its image or a copy could show outside the close-up window, or a plain close-up's image
    // does not fit in it.
    void RecordCloseUp(const std::string& name) {
        const LevelRootScript* root = LevelRootScript::Instance();
        const SpriteRenderer* image = root->FeatureSr.Get();
        const Text* text = root->FeatureText.Get();
        closeUpText = text ? text->GetText() : "<no text>";
        closeUpCopies.clear();
        if (!image) {
            closeUpProblems.push_back(name + ": no close-up image");
            return;
        }
        for (const Transform* child : image->GetTransform()->Children())
            closeUpCopies.push_back(child->GetGameObject()->Name());
        std::vector<const SpriteMask*> clipping;
        for (const SpriteMask* mask : SoftwareRenderer::ActiveMasks())
            if (mask->AppliesTo(image->SortingLayer())) clipping.push_back(mask);
        if (clipping.size() != 1 || clipping.front()->GetGameObject()->Name() != "FeatureWindow") {
            closeUpProblems.push_back(name + ": the close-up's layer is clipped by " + std::to_string(clipping.size()) +
                                      " masks, not by the window alone");
            return;
        }
        for (const SpriteRenderer* sr : image->GetGameObject()->GetComponentsInChildren<SpriteRenderer>(true))
            if (sr->MaskInteraction() != SpriteMaskInteraction::VisibleInsideMask ||
                sr->SortingLayer() != image->SortingLayer() ||
                (sr != image && sr->SortingOrder() <= image->SortingOrder()))
                closeUpProblems.push_back(name + ": \"" + sr->GetGameObject()->Name() +
                                          "\" is not clipped above the close-up image");
        if (!LevelManager::CurrentLevel()->isComplexLevel) {
            const Bounds window = clipping.front()->WorldBounds(), drawn = image->WorldBounds();
            if (!window.Contains(drawn.min) || !window.Contains(drawn.max))
                closeUpProblems.push_back(name + ": the close-up image is cut by its window");
        }
    }
    static bool HudShown(const char* path) {
        Transform* hud = SceneReferenceController::GameUiRoot()->Find("LevelHud");
        Transform* t = hud ? hud->Find(path) : nullptr;
        return t && t->GetGameObject()->ActiveInHierarchy();
    }
    static std::string HudText(const char* path) {
        Transform* hud = SceneReferenceController::GameUiRoot()->Find("LevelHud");
        Transform* t = hud ? hud->Find(path) : nullptr;
        const Text* text = t ? t->GetGameObject()->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no " + std::string(path) + ">";
    }

    std::vector<std::string> shots;
    std::string closeUpText;                   // the text of the last close-up
    std::vector<std::string> closeUpCopies;    // the objects copied over its image
    std::vector<std::string> closeUpProblems;  // of every close-up so far
    std::filesystem::path shotFolder = std::filesystem::temp_directory_path();
};

// One answer of a level's walk-through: what to do in the picture first (a script), then the
// object to tap, and what the counters read once the answer is counted.
struct Answer {
    std::string before;           // script lines run first (pans, the action point's tap)
    std::string point;            // the answer's object name
    int question, step, maxStep;  // the counters after the answer (question 0: finished)
    std::string counter;          // the HUD's counter after the answer ("" when the level ends)
};

// Canvas drags of the picture: a finger moving right shows more of the left (700 canvas units
// take a 2400 px picture from the middle to its left end), twice to the left shows the right end.
constexpr const char* kPanToLeft = "drag 300 960 1000 960 0.4s\nwait 20f\n";
constexpr const char* kPanRightOnce = "drag 1000 960 300 960 0.4s\nwait 20f\n";
constexpr const char* kPanToRight = "drag 1000 960 300 960 0.4s\nwait 10f\ndrag 1000 960 300 960 0.4s\nwait 20f\n";

// A level played by its hints: where each hint leads, in order, and which of those targets
// are action points (covers), not answers.
struct HintPath {
    const char* level;
    std::vector<std::string> targets;
    std::vector<std::string> actions;
};

// The finish panel once it has come up; null (and a failure) when it does not.
Transform* FinishPanelShown(GameRun& game) {
    Transform* finish = SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel");
    if (!finish) return nullptr;
    if (!game.StepUntil([&] { return finish->GetGameObject()->ActiveInHierarchy(); })) return nullptr;
    return finish;
}

class ShippedLevelsTest : public ::testing::Test {
protected:
    ShippedLevelsTest() { test::ShippedGameRun::PackedContent(); }
    // Plays `answers` in order on the entered level and checks the counters after each.
    void PlayThrough(GameRun& game, const std::vector<Answer>& answers) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(a.point);
            ASSERT_TRUE(game.StepUntil([&] { return game.InPlay(); })) << "the level is not waiting for an answer";
            ASSERT_EQ(game.Answer(a.before, a.point), "");
            if (a.question == 0) break;
            EXPECT_EQ(LevelManager::CurrentLevelQuestion(), a.question);
            EXPECT_EQ(LevelManager::CurrentLevelStep(), a.step);
            EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), a.maxStep);
            EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), a.counter);
        }
    }
    // Pictures of the runs go where TANXUN_LEVEL_SHOTS says (else a folder removed afterwards).
    std::filesystem::path ShotFolder() const {
        const char* shots = std::getenv("TANXUN_LEVEL_SHOTS");
        return shots && *shots ? std::filesystem::path(shots) : folder.Path();
    }
    // Plays the level `id` on a new save: unlocks it, enters it, runs `play` (the taps of a
    // walk-through) and waits for the finish panel's success page; the level is then completed
    // and the level the game plays next unlocked. The save is written, the game started again
    // on it, and the second run must find the same. `play` may stop the test with a failed
    // ASSERT; nothing after it runs then.
    void FinishAndRestart(const std::string& id, const std::function<void(GameRun&, LevelInfo*)>& play) {
        SCOPED_TRACE(id);
        test::TempFolder save;
        std::string next;
        {
            GameRun game(save.Path());
            ASSERT_TRUE(game.booted);
            game.shotFolder = ShotFolder();
            LevelInfo* level = LevelManager::FindLevel(id);
            ASSERT_NE(level, nullptr);
            if (LevelManager::Levels().front().get() == level) {
                EXPECT_TRUE(level->Unlocked()) << "the first level is locked on a new save";
            }
            level->Unlock();
            ASSERT_TRUE(game.Enter(level));
            // The next level as the game picks it (a level scheduled for later is skipped).
            if (const LevelInfo* after = LevelManager::NextLevel()) next = after->ID;
            if (!next.empty()) {
                EXPECT_FALSE(LevelManager::FindLevel(next)->Unlocked()) << next << " is open on a new save";
            }
            play(game, level);
            if (::testing::Test::HasFatalFailure()) return;
            Transform* finish = FinishPanelShown(game);
            ASSERT_NE(finish, nullptr) << "no finish panel";
            EXPECT_TRUE(finish->Find("Success")->GetGameObject()->ActiveSelf());
            EXPECT_FALSE(finish->Find("Fail")->GetGameObject()->ActiveSelf());
            const Text* line = finish->Find("Success/Subtitle")->GetGameObject()->GetComponent<Text>();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetText(), "所有的线索都找到了") << "a picture level keeps the panel's own line";
            EXPECT_TRUE(level->Completed());
            if (!next.empty()) {
                EXPECT_TRUE(LevelManager::FindLevel(next)->Unlocked()) << next;
            }
            EXPECT_TRUE(game.closeUpProblems.empty()) << game.closeUpProblems.front();
            EXPECT_TRUE(game.errors.empty()) << game.errors.front();
            // No frame runs after this: the save store writes it as the game stops.
            SaveHandler::ApplyChangesToDatabase();
        }
        GameRun again(save.Path());
        ASSERT_TRUE(again.booted);
        EXPECT_TRUE(LevelManager::FindLevel(id)->Completed()) << "after the restart";
        if (next.empty()) return;
        EXPECT_TRUE(LevelManager::FindLevel(next)->Unlocked()) << next << " after the restart";
        EXPECT_FALSE(LevelManager::FindLevel(next)->Completed()) << next << " after the restart";
    }
    test::TempFolder folder;
    // Plays each level on one game by tapping where its hints lead, up to its finish panel.
    void PlayByHints(const std::vector<HintPath>& paths) {
        GameRun game(folder.Path());
        ASSERT_TRUE(game.booted);
        for (const HintPath& path : paths) {
            SCOPED_TRACE(path.level);
            LevelInfo* level = LevelManager::FindLevel(path.level);
            ASSERT_NE(level, nullptr);
            level->Unlock();
            ASSERT_TRUE(game.Enter(level));
            for (const std::string& expected : path.targets) {
                SCOPED_TRACE(expected);
                ASSERT_TRUE(game.StepUntil([&] { return game.InPlay(); }));
                ASSERT_EQ(game.Play("tap-object TipButton\n"), "");
                ASSERT_TRUE(game.StepUntil([] { return LevelManager::CurrentLevelState() == LevelState::TipShowing; }));
                ASSERT_NE(LevelManager::TipTarget(), nullptr);
                EXPECT_EQ(LevelManager::TipTarget()->GetGameObject()->Name(), expected);
                if (std::find(path.actions.begin(), path.actions.end(), expected) != path.actions.end()) {
                    ASSERT_EQ(game.Play("tap-object " + expected + "\nwait 30f\n"), "");
                    EXPECT_EQ(GameObject::Find(expected), nullptr) << "the hinted cover did not open";
                } else {
                    ASSERT_EQ(game.Answer("", expected), "");
                }
            }
            ASSERT_NE(FinishPanelShown(game), nullptr) << "no finish panel";
            EXPECT_TRUE(level->Completed());
        }
        EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    }
};

TEST_F(ShippedLevelsTest, TheKitchenIsPlayedToItsFinishAndTheSaveUnlocksThePark) {
    FinishAndRestart("Kitchen", [&](GameRun& game, LevelInfo*) {
        EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 1);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
        EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 3);
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/Title"), "厨房里的猫");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Question"), "本题要找3处");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), "·还差3处·");

        // The fish behind the cupboard door: the door takes the first tap, then the fish is free.
        GameObject* door = GameObject::Find("CupboardDoor");
        ASSERT_NE(door, nullptr);
        ASSERT_EQ(game.Play("wait 10f\nscreenshot kitchen-play\n"), "");
        // The hint leads to the first fish and circles it; the fish's close-up follows its tap.
        ASSERT_EQ(game.Play("tap-object TipButton\nwait 50f\nscreenshot kitchen-hint\n"), "");
        ASSERT_NE(LevelManager::TipTarget(), nullptr);
        EXPECT_EQ(LevelManager::TipTarget()->GetGameObject()->Name(), "P1");
        ASSERT_EQ(game.Answer("", "P1", "kitchen-closeup"), "");
        EXPECT_EQ(game.closeUpText, "盘子里的小鱼，是给猫咪准备的午饭。");
        EXPECT_TRUE(game.closeUpCopies.empty()) << "a plain close-up has copies";
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
        PlayThrough(game, {
                              {kPanToRight, "P3", 1, 2, 3, "·还差1处·"},
                          });
        ASSERT_EQ(game.Play(std::string(kPanToLeft) + kPanToLeft + "tap-object CupboardDoor\nwait 30f\n"), "");
        EXPECT_FALSE(door->ActiveSelf()) << "the door did not open";
        EXPECT_TRUE(GameObject::Find("CupboardDoorOpen")->ActiveSelf());
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 2) << "opening the door counted as an answer";
        PlayThrough(game, {
                              {"", "P2", 2, 0, 1, "·还差1处·"},
                              {kPanToLeft, "P4", 3, 0, 1, "·还差1处·"},
                          });
        // The decoy on the windowsill explains itself and counts nothing.
        ASSERT_EQ(game.Answer("", "E1"), "");
        EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 3);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
        PlayThrough(game, {{kPanToRight, "P5", 0, 0, 0, ""}});
        Transform* finish = SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel");
        ASSERT_NE(finish, nullptr);
        ASSERT_TRUE(game.StepUntil([&] { return finish->GetGameObject()->ActiveInHierarchy(); })) << "no finish panel";
        ASSERT_EQ(game.Play("wait 30f\nscreenshot kitchen-finish\n"), "");
    });
}

TEST_F(ShippedLevelsTest, TheParkAndTheStudyArePlayedToTheirFinish) {
    struct Walk {
        const char* level;
        std::string question, counter;  // the HUD at the start
        int maxStep;
        std::vector<Answer> answers;
    };
    const Walk walks[] = {
        {"Park",
         "本题要找3处",
         "·还差3处·",
         3,
         {
             {kPanToLeft, "P1", 1, 1, 3, "·还差2处·"},
             {"", "P2", 1, 2, 3, "·还差1处·"},
             {"", "P3", 2, 0, 1, "·还差1处·"},
             // The lid over the apple takes the first tap and counts nothing.
             {std::string(kPanToLeft) + "tap-object BasketLid\nwait 30f\n", "P4", 3, 0, 1, "·还差1处·"},
             {"", "E1", 3, 0, 1, "·还差1处·"},
             {kPanToRight, "P5", 0, 0, 0, ""},
         }},
        {"Study",
         "找出清单上的5样东西",
         "·还差5样·",
         5,
         {
             {kPanToLeft, "Clock", 1, 1, 5, "·还差4样·"},
             {kPanToLeft, "Glasses", 1, 2, 5, "·还差3样·"},
             // A find zooms back out but keeps the view where it was.
             {kPanRightOnce, "Pen", 1, 3, 5, "·还差2样·"},
             {kPanToRight, "Teacup", 1, 4, 5, "·还差1样·"},
             {kPanToLeft, "PaperPlane", 0, 0, 0, ""},
         }},
    };
    for (const Walk& walk : walks) {
        FinishAndRestart(walk.level, [&](GameRun& game, LevelInfo*) {
            EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), walk.maxStep);
            EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Question"), walk.question);
            EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), walk.counter);
            PlayThrough(game, walk.answers);
        });
    }
}

// The complex level: each question's line is the question itself, every answer opens a close-up
// of its area of the picture with the answers drawn over it, and the ticket lies under the folder.
TEST_F(ShippedLevelsTest, TheDeskIsPlayedByItsQuestionsToItsFinish) {
    FinishAndRestart("Desk", [&](GameRun& game, LevelInfo* desk) {
        EXPECT_TRUE(desk->isComplexLevel);
        struct Step {
            std::string before, point;
            std::string closeUp;       // the close-up's text as shown (wrapped)
            std::string shot;          // a screenshot of the open close-up ("" for none)
            int question;              // the question after the answer (0: finished)
            std::string questionLine;  // the HUD's question line after the answer
        };
        const Step steps[] = {
            {"", "火漆印", "火漆印上是一只猫头鹰，是老朋友寄\n来的信", "desk-closeup-seal", 2, "他昨晚几点出门"},
            // The folder takes the first tap; then the ticket inside it can be tapped.
            {std::string(kPanToRight) + "tap-object FolderClosed\nwait 30f\nscreenshot desk-folder-open\n", "车票",
             "车票上印着昨晚九点半，他就是那时\n出门的", "desk-closeup-ticket", 3, "他去了哪里"},
            {kPanToLeft, "地图红圈", "地图上圈出了海边的灯塔，他去了那里", "desk-closeup-map", 0, ""},
        };
        EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 1);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
        EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 1);
        ASSERT_TRUE(game.StepUntil([] { return GameRun::HudText("TitleAnchor/TitleRoot/Title") == "谁寄来了这封信"; }))
            << GameRun::HudText("TitleAnchor/TitleRoot/Title");
        ASSERT_EQ(game.Play("wait 10f\nscreenshot desk-play\n"), "");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.point);
            ASSERT_TRUE(game.StepUntil([&] { return game.InPlay(); }));
            if (step.point == "车票") {
                // A tap on the closed folder opens it and answers nothing.
                ASSERT_EQ(game.Play(step.before), "");
                EXPECT_EQ(GameObject::Find("FolderClosed"), nullptr) << "the folder did not open";
                EXPECT_NE(GameObject::Find("FolderOpen"), nullptr);
                EXPECT_EQ(GameRun::HudText("Intro/Text"), "文件夹打开了");
                EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 2);
                EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
                ASSERT_EQ(game.Answer("", step.point, step.shot), "");
            } else {
                ASSERT_EQ(game.Answer(step.before, step.point, step.shot), "");
            }
            EXPECT_EQ(game.closeUpText, step.closeUp);
            // Only the current question's answer is in the picture, so only it is drawn over the close-up.
            EXPECT_EQ(game.closeUpCopies, std::vector<std::string>{step.point});
            const LevelRootScript* root = LevelRootScript::Instance();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->FeatureSr->GetTransform()->ChildCount(), 0u) << "the copies outlive the close-up";
            if (step.question == 0) break;
            EXPECT_EQ(LevelManager::CurrentLevelQuestion(), step.question);
            EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
            EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), 1);
            EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/Title"), step.questionLine);
        }
        Transform* finish = SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel");
        ASSERT_NE(finish, nullptr);
        ASSERT_TRUE(game.StepUntil([&] { return finish->GetGameObject()->ActiveInHierarchy(); })) << "no finish panel";
        ASSERT_EQ(game.Play("wait 30f\nscreenshot desk-finish\n"), "");
    });
}

// The hint button walks each level's answers in order, leading first to what covers an answer;
// tapping where the hint leads (the view is brought to it) plays the level to its finish.
TEST_F(ShippedLevelsTest, TheHintsLeadThroughEveryPlainFindingAndComplexLevel) {
    const std::vector<HintPath> paths = {
        {"Kitchen", {"P1", "P3", "CupboardDoor", "P2", "P4", "P5"}, {"CupboardDoor"}},
        {"Park", {"P1", "P2", "P3", "BasketLid", "P4", "P5"}, {"BasketLid"}},
        {"Study", {"Clock", "Glasses", "Pen", "Teacup", "PaperPlane"}, {}},
        {"Desk", {"火漆印", "FolderClosed", "车票", "地图红圈"}, {"FolderClosed"}},
    };
    PlayByHints(paths);
}

// The canvas point (1080 × 1920, origin lower left) where the world position `world` is drawn.
Vector2 CanvasPointOf(Vector3 world) {
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
    const float k = 1080.0f / static_cast<float>(Screen::Get().Width());
    return {screen.x * k, screen.y * k};
}

TEST_F(ShippedLevelsTest, TheAtticIsPlayedWithItsToolsToItsFinish) {
    FinishAndRestart("Attic", [&](GameRun& game, LevelInfo*) {
        ASSERT_TRUE(game.StepUntil([] { return LevelManager::ItemPointList().size() == 3; }));
        game.Frames(5);
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Question"), "找到阁楼里的3件宝物");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), "0/3");
        // The item bar's cells, left to right: the key, the lamp, the magnifier.
        const char* const cellTaps[] = {"tap 330 110\n", "tap 540 110\n", "tap 750 110\n"};
        auto focused = [] {
            const LevelItemCellScript* cell = LevelItemCellScript::FocusCell();
            const LevelItemPoint* point = cell ? cell->TargetPoint() : nullptr;
            return point ? point->GetGameObject()->Name() : std::string("<none>");
        };
        auto collect = [&](const std::string& before, const std::string& item, int cell) {
            SCOPED_TRACE(item);
            ASSERT_EQ(game.Play(before + "tap-object " + item + "\nwait 40f\n"), "");
            ASSERT_TRUE(game.StepUntil([&] { return game.InPlay(); }));
            ASSERT_EQ(game.Play(cellTaps[cell]), "");
            EXPECT_EQ(focused(), item) << "the item's cell did not take the tap";
        };

        // Without its key the lid stays shut, and the watch under it takes no tap through it.
        ASSERT_EQ(game.Play(std::string(kPanRightOnce) + "tap-object ChestLid\nwait 30f\n"), "");
        EXPECT_NE(GameObject::Find("ChestLid"), nullptr) << "the lid opened without the key";
        EXPECT_EQ(GameObject::Find("ChestLidOpen"), nullptr);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
        ASSERT_EQ(game.Play(kPanToLeft), "");

        // The key lights the chest's lock; the lid opens; the watch inside is the first treasure.
        collect(kPanToLeft, "ItemKey", 0);
        EXPECT_TRUE(GameObject::Find("KeyGlow") != nullptr);
        ASSERT_EQ(game.Play(std::string(kPanRightOnce) + kPanRightOnce + "tap-object ChestLid\nwait 30f\n"), "");
        EXPECT_TRUE(GameObject::Find("ChestLidOpen") != nullptr);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0) << "opening the chest counted as an answer";
        ASSERT_EQ(game.Answer("", "Q-金怀表"), "");
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
        EXPECT_EQ(GameRun::HudText("Intro/Text"), "金怀表");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), "1/3");

        // The lamp lights the dark corner, which then gives up the camera; the key does not.
        collect(kPanToLeft, "ItemLamp", 1);
        ASSERT_EQ(game.Play(cellTaps[0]), "");
        EXPECT_EQ(focused(), "ItemKey");
        ASSERT_EQ(game.Play(std::string(kPanToRight) + "tap-object DarkCorner\nwait 30f\n"), "");
        EXPECT_NE(GameObject::Find("DarkCorner"), nullptr) << "the shadow went for the key";
        ASSERT_EQ(game.Play(cellTaps[1]), "");
        EXPECT_EQ(focused(), "ItemLamp");
        ASSERT_EQ(game.Play("tap-object DarkCorner\nwait 30f\n"), "");
        EXPECT_EQ(GameObject::Find("DarkCorner"), nullptr) << "the shadow did not go";
        ASSERT_EQ(game.Answer("", "Q-旧相机"), "");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), "2/3");

        // The magnifier: dragged over the faded map, a tap on its lens finds it.
        collect("", "ItemMagnifier", 2);
        GameObject* magnifier = GameObject::Find("Magnifier");
        ASSERT_NE(magnifier, nullptr) << "the magnifier did not open";
        // The map lies at the right edge of the start view: the picture is panned (above the lens).
        ASSERT_EQ(game.Play("drag 1000 1600 600 1600 0.4s\nwait 20f\n"), "");
        const Vector2 lens = CanvasPointOf(magnifier->GetTransform()->Position() + Vector3{0, 0.5f, 0});
        GameObject* map = GameObject::Find("Q-藏宝图");
        ASSERT_NE(map, nullptr);
        const Vector2 target = CanvasPointOf(map->GetTransform()->Position());
        const std::string drag = TextFormat::Format("drag {0} {1} {2} {3} 0.5s\nwait 10f\n", static_cast<int>(lens.x),
                                                    static_cast<int>(lens.y), static_cast<int>(target.x),
                                                    static_cast<int>(target.y)) +
                                 "screenshot attic-magnifier\n";
        const std::string tap = TextFormat::Format("tap {0} {1}\n", static_cast<int>(target.x),
                                                   static_cast<int>(target.y));
        ASSERT_EQ(game.Answer(drag, "Q-藏宝图", "", tap), "");
    });
}

// The attic's hints lead to what is still to do: the tool first, then its cover with the tool's
// cell selected for the player, then the treasure; the map is hinted with the magnifier open.
TEST_F(ShippedLevelsTest, TheAtticsHintsLeadToTheToolsTheirCoversAndTheTreasures) {
    GameRun game(folder.Path());
    ASSERT_TRUE(game.booted);
    LevelInfo* attic = LevelManager::FindLevel("Attic");
    ASSERT_NE(attic, nullptr);
    attic->Unlock();
    ASSERT_TRUE(game.Enter(attic));
    ASSERT_TRUE(game.StepUntil([] { return LevelManager::ItemPointList().size() == 3; }));
    auto focused = [] {
        const LevelItemCellScript* cell = LevelItemCellScript::FocusCell();
        const LevelItemPoint* point = cell ? cell->TargetPoint() : nullptr;
        return point ? point->GetGameObject()->Name() : std::string("<none>");
    };
    struct Hint {
        const char* target;
        const char* tool;  // the cell the hint selects for the player ("<none>": not checked)
        enum { Collect, Open, Find, Stop } then;
    };
    const Hint hints[] = {
        {"ItemKey", "<none>", Hint::Collect},       {"ChestLid", "ItemKey", Hint::Open},
        {"Q-金怀表", "<none>", Hint::Find},         {"ItemLamp", "<none>", Hint::Collect},
        {"DarkCorner", "ItemLamp", Hint::Open},     {"Q-旧相机", "<none>", Hint::Find},
        {"ItemMagnifier", "<none>", Hint::Collect}, {"Q-藏宝图", "ItemMagnifier", Hint::Stop},
    };
    for (const Hint& hint : hints) {
        SCOPED_TRACE(hint.target);
        ASSERT_TRUE(game.StepUntil([&] { return game.InPlay(); }));
        ASSERT_EQ(game.Play("tap-object TipButton\n"), "");
        ASSERT_TRUE(game.StepUntil([] { return LevelManager::CurrentLevelState() == LevelState::TipShowing; }));
        ASSERT_NE(LevelManager::TipTarget(), nullptr);
        EXPECT_EQ(LevelManager::TipTarget()->GetGameObject()->Name(), hint.target);
        if (std::string(hint.tool) != "<none>") {
            EXPECT_EQ(focused(), hint.tool);
        }
        switch (hint.then) {
            case Hint::Collect:
            case Hint::Open:
                ASSERT_EQ(game.Play(std::string("tap-object ") + hint.target + "\nwait 40f\n"), "");
                if (hint.then == Hint::Open) {
                    EXPECT_EQ(GameObject::Find(hint.target), nullptr) << "the hinted cover did not open";
                }
                break;
            case Hint::Find: ASSERT_EQ(game.Answer("", hint.target), ""); break;
            case Hint::Stop:
                EXPECT_NE(GameObject::Find("Magnifier"), nullptr) << "the map's hint did not open the magnifier";
                break;
        }
    }
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 2);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// The challenge levels and the scheduled one.


TEST_F(ShippedLevelsTest, TheNightMarketIsPlayedAgainstTheClockToItsFinish) {
    FinishAndRestart("Market", [&](GameRun& game, LevelInfo* market) {
        EXPECT_TRUE(LevelManager::TimerRunning());
        EXPECT_GT(LevelManager::Timer(), 100);
        EXPECT_LE(LevelManager::Timer(), 120);
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/Title"), "夜市");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Question"), "本题要找3处");
        EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), "·还差3处·");
        EXPECT_EQ(GameRun::HudText("Intro/Text"), "找到3串糖葫芦") << "the question's caption";
        ASSERT_EQ(game.Play("wait 10f\nscreenshot market-play\n"), "");
        PlayThrough(game, {{kPanToLeft, "P1", 1, 1, 3, "·还差2处·"}});
        ASSERT_EQ(game.Answer("", "P2", "market-closeup"), "");
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 2);
        // The cloth on the cart takes the first tap and counts nothing; the skewer under it is free then.
        ASSERT_EQ(
            game.Play(std::string(kPanToRight) + "tap-object CartCloth\nwait 30f\nscreenshot market-cloth-open\n"), "");
        EXPECT_EQ(GameObject::Find("CartCloth"), nullptr) << "the cloth did not come off";
        EXPECT_NE(GameObject::Find("CartClothOpen"), nullptr);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 2) << "lifting the cloth counted as an answer";
        PlayThrough(game, {
                              {"", "P3", 2, 0, 1, "·还差1处·"},
                              {"", "P4", 3, 0, 1, "·还差1处·"},
                          });
        // The white lantern is not the moon: it explains itself and counts nothing.
        ASSERT_EQ(game.Answer("wait 10f\nscreenshot market-moon-question\n", "E1", "market-decoy"), "");
        EXPECT_EQ(LevelManager::CurrentLevelQuestion(), 3);
        EXPECT_EQ(LevelManager::CurrentLevelStep(), 0);
        EXPECT_EQ(GameRun::HudText("Intro/Text"), "找到天上的月亮");
        PlayThrough(game, {{"", "P5", 0, 0, 0, ""}});
        Transform* finish = FinishPanelShown(game);
        ASSERT_NE(finish, nullptr) << "no finish panel";
        ASSERT_EQ(game.Play("wait 30f\nscreenshot market-finish\n"), "");
        EXPECT_TRUE(finish->Find("Success")->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(finish->Find("Fail")->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(market->Completed());
        EXPECT_FALSE(LevelManager::TimerRunning()) << "the countdown went on after the finish";
        EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    });
}

TEST_F(ShippedLevelsTest, TheNightMarketsCountdownRunningOutShowsTheFailure) {
    GameRun game(folder.Path());
    ASSERT_TRUE(game.booted);
    game.shotFolder = ShotFolder();
    LevelInfo* market = LevelManager::FindLevel("Market");
    ASSERT_NE(market, nullptr);
    market->Unlock();
    ASSERT_TRUE(game.Enter(market));
    // One answer, then the player stops: the two minutes run out (frames are not drawn meanwhile).
    PlayThrough(game, {{kPanToLeft, "P1", 1, 1, 3, "·还差2处·"}});
    Transform* finish = SceneReferenceController::PanelUiRoot()->Find("LevelFinishPanel");
    ASSERT_NE(finish, nullptr);
    RenderService::Get().SetEnabled(false);
    int frames = 0;
    for (; frames < 125 * 60 && !finish->GetGameObject()->ActiveInHierarchy(); ++frames) game.Frames(1);
    RenderService::Get().SetEnabled(true);
    ASSERT_TRUE(finish->GetGameObject()->ActiveInHierarchy()) << "no finish panel when the time was up";
    EXPECT_GT(frames, 100 * 60) << "the countdown ended early";
    ASSERT_EQ(game.Play("wait 30f\nscreenshot market-timeup\n"), "");
    EXPECT_TRUE(finish->Find("Fail")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(finish->Find("Success")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(market->Completed());
    EXPECT_EQ(LevelManager::CurrentLevelStep(), 1);
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

TEST_F(ShippedLevelsTest, TheStationAndTheLighthouseArePlayedToTheirFinish) {
    struct Walk {
        const char* level;
        std::string question, counter;  // the HUD at the start
        int maxStep;
        bool timed;
        std::vector<Answer> answers;
        const char* shot;  // a picture of the level in play, before the first answer
    };
    const Walk walks[] = {
        {"Station",
         "找到旅客落下的5样东西",
         "·还差5样·",
         5,
         true,
         {
             {kPanToLeft, "Umbrella", 1, 1, 5, "·还差4样·"},
             {"", "Bear", 1, 2, 5, "·还差3样·"},
             // A find keeps the view where it was: the clock is one pan to the right.
             {std::string(kPanRightOnce) + "screenshot station-clock\n", "Hat", 1, 3, 5, "·还差2样·"},
             {kPanRightOnce, "Scarf", 1, 4, 5, "·还差1样·"},
             {"screenshot station-four-found\n", "Ticket", 0, 0, 0, ""},
         },
         "station-play"},
        {"Lighthouse",
         "本题要找3处",
         "·还差3处·",
         3,
         false,
         {
             {"", "P1", 1, 1, 3, "·还差2处·"},
             {std::string(kPanToLeft) + "screenshot lighthouse-boat\n", "P2", 1, 2, 3, "·还差1处·"},
             {std::string(kPanToRight) + "screenshot lighthouse-rocks\n", "P3", 0, 0, 0, ""},
         },
         "lighthouse-play"},
    };
    for (const Walk& walk : walks) {
        FinishAndRestart(walk.level, [&](GameRun& game, LevelInfo*) {
            EXPECT_EQ(LevelManager::TimerRunning(), walk.timed);
            EXPECT_EQ(GameRun::HudShown("Timer"), walk.timed) << "the countdown shows on timed levels only";
            EXPECT_EQ(LevelManager::CurrentLevelMaxStep(), walk.maxStep);
            EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Question"), walk.question);
            EXPECT_EQ(GameRun::HudText("TitleAnchor/TitleRoot/StepMarks/Counter"), walk.counter);
            ASSERT_EQ(game.Play(std::string("wait 10f\nscreenshot ") + walk.shot + "\n"), "");
            PlayThrough(game, walk.answers);
        });
    }
    // The close-up of a gull.
    GameRun game(folder.Path());
    ASSERT_TRUE(game.booted);
    game.shotFolder = ShotFolder();
    LevelInfo* lighthouse = LevelManager::FindLevel("Lighthouse");
    ASSERT_NE(lighthouse, nullptr);
    lighthouse->Unlock();
    ASSERT_TRUE(game.Enter(lighthouse));
    ASSERT_EQ(game.Answer("", "P1", "lighthouse-closeup"), "");
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

// The hint button alone plays each new level to its finish: a hint brings the view to its
// target, which is then tapped where it lies.
TEST_F(ShippedLevelsTest, TheHintsAloneLeadThroughTheNewLevels) {
    const std::vector<HintPath> paths = {
        {"Market", {"P1", "P2", "CartCloth", "P3", "P4", "P5"}, {"CartCloth"}},
        {"Station", {"Umbrella", "Bear", "Hat", "Scarf", "Ticket"}, {}},
        {"Lighthouse", {"P1", "P2", "P3"}, {}},
    };
    PlayByHints(paths);
}

// The lighthouse opens at 2100-01-01 00:00 UTC: before that no page lists it and the attic is
// followed by the night market, which finishing the attic unlocks; from then on it is listed on
// the classic page and follows the attic. The clock is set before each run of the game (the game
// reads the date once when it starts).
TEST_F(ShippedLevelsTest, TheScheduledLighthouseIsListedNowhereAndSkippedAfterTheAtticUntilItsTime) {
    struct Moment {
        const char* name;
        DateTime clock;
        bool offered;  // the lighthouse is listed and follows the attic
    };
    const Moment moments[] = {
        {"today", DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local), false},
        {"an hour before", DateTime(2099, 12, 31, 23, 0, 0, DateTimeKind::Utc), false},
        {"at the opening", DateTime(2100, 1, 1, 0, 0, 0, DateTimeKind::Utc), true},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        const DateTime clock = moment.clock;
        Application::SetLocalClock([clock] { return clock; });
        test::TempFolder save;
        GameRun game(save.Path());
        ASSERT_TRUE(game.booted);
        game.shotFolder = ShotFolder();
        LevelInfo* attic = LevelManager::FindLevel("Attic");
        LevelInfo* lighthouse = LevelManager::FindLevel("Lighthouse");
        LevelInfo* market = LevelManager::FindLevel("Market");
        LevelInfo* station = LevelManager::FindLevel("Station");
        ASSERT_TRUE(attic && lighthouse && market && station);
        EXPECT_EQ(lighthouse->Index(), attic->Index() + 1);
        EXPECT_EQ(market->Index(), lighthouse->Index() + 1);

        LevelManager::SetCurrentLevel(attic);
        EXPECT_EQ(LevelManager::NextLevel(), moment.offered ? lighthouse : market);
        attic->Complete();
        EXPECT_EQ(lighthouse->Unlocked(), moment.offered);
        EXPECT_EQ(market->Unlocked(), !moment.offered);
        LevelManager::SetCurrentLevel(market);
        EXPECT_EQ(LevelManager::NextLevel(), station);
        // The mini-game levels follow the picture levels; the last level has none after it.
        const auto& levels = LevelManager::Levels();
        ASSERT_GT(levels.size(), static_cast<std::size_t>(station->Index()));
        LevelInfo* afterStation = levels[static_cast<std::size_t>(station->Index())].get();
        EXPECT_TRUE(afterStation->IsMiniGame()) << afterStation->ID;
        LevelManager::SetCurrentLevel(station);
        EXPECT_EQ(LevelManager::NextLevel(), LevelManager::FindLevel("GuessGame"))
            << "the mini-games follow the picture levels";
        EXPECT_EQ(afterStation, LevelManager::FindLevel("GuessGame"));
        LevelManager::SetCurrentLevel(levels.back().get());
        EXPECT_EQ(LevelManager::NextLevel(), nullptr);
        LevelManager::SetCurrentLevel(nullptr);

        SceneInfoManager::EnterScene("LevelSelectionScene");
        GameObject* screen = nullptr;
        ASSERT_TRUE(game.StepUntil([&] {
            screen = GameObject::Find("LevelSelection");
            return screen && screen->GetComponent<LevelSelectionRootScript>();
        }));
        LevelSelectionRootScript* selection = screen->GetComponent<LevelSelectionRootScript>();
        ASSERT_EQ(game.Play("wait 80f\ntap-object ClassicButton\nwait 40f\n"), "");
        auto ids = [&] {
            std::vector<std::string> out;
            for (const LevelInfo* level : selection->ListedLevels()) out.push_back(level->ID);
            return out;
        };
        const std::vector<std::string> classic = ids();
        EXPECT_EQ(std::find(classic.begin(), classic.end(), "Lighthouse") != classic.end(), moment.offered);
        EXPECT_NE(std::find(classic.begin(), classic.end(), "Attic"), classic.end());
        EXPECT_EQ(std::find(classic.begin(), classic.end(), "Market"), classic.end())
            << "a challenge level on the classic page";
        selection->SetupPage(1);
        game.Frames(40);
        if (&moment == &moments[0]) {
            ASSERT_EQ(game.Play("screenshot challenge-grid\n"), "");
        }
        EXPECT_EQ(ids(), (std::vector<std::string>{"Market", "Station"}));
        EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    }
}

}  // namespace
}  // namespace tx
