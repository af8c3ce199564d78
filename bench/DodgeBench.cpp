// One frame of the dodge game at its busiest: 200 threats on the move (40 chasers following the
// player, 60 lane runners crossing, 100 fired characters flying), the player's body among them,
// drawn on a 1080 × 1920 screen in the field's frame: the game's logic, the tweens, the contacts
// and the drawing (drawn:1), and the same without drawing (drawn:0).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "boot/GameTypes.h"
#include "minigames/dodge/DodgeGameController.h"
#include "platform/assets/Sprite.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

using namespace tx;

// Builds a complete dodge game in code, with its walls, player, threat patterns and waves, then
// times engine frames on a copy of it. MakeGame assembles the tree in a holder scene and returns
// the controller of the copy. The benchmark prepares the screen, camera and frame first, runs the
// game until the waves are out, and checks the number of threats before timing. These three
// constants feed both the wave settings and that check, so they must change together with the
// waves.
constexpr int kChasers = 40, kLanes = 60, kFired = 100;

DodgeGameController* MakeGame() {
    Scene& holder = World::Get().CreateHolderScene("dodge bench");
    GameObject* root = GameObject::CreateIn("Game", holder);
    auto* game = root->AddComponent<DodgeGameController>();
    // A fixed seed keeps the game's random choices the same from run to run.
    game->randomSeed = 1;
    game->fieldColor = Color(1.0f, 0.965f, 0.9f, 1);
    // At 1/60 s a frame, a countdown of 100000 seconds lasts six million frames, so it does not
    // end the game while frames are timed.
    game->timer = 100000;
    game->enemyPosRange = {4, 7};
    // Everything made here hangs below the given parent, and so in the end below root, which is
    // why copying root takes the whole game along. Without a position the object goes to the
    // origin.
    const auto make = [](const std::string& name, GameObject* parent, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name, parent->GetTransform());
        go->GetTransform()->SetPosition(at);
        return go;
    };
    game->left = make("Left", root, {-5.2f, 0, 0})->GetTransform();
    game->right = make("Right", root, {5.2f, 0, 0})->GetTransform();
    game->up = make("Up", root, {0, 7.3f, 0})->GetTransform();
    game->down = make("Down", root, {0, -8.7f, 0})->GetTransform();
    make("Timer", root, {0, 8.4f, 0})->AddComponent<WorldText>()->SetText("过关倒计时：<color=red>30秒</color>");
    GameObject* player = make("Player", root, {-4.5f, -8, 0});
    player->AddComponent<WorldText>()->SetText("我");
    auto* body = player->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    player->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    game->player = body;

    GameObject* threats = make("Threats", root);
    GameObject* chaser = make("Chaser", threats);
    chaser->AddComponent<WorldText>();
    chaser->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    GameObject* runner = make("Runner", threats);
    runner->AddComponent<SpriteRenderer>();
    make("Label", runner)->AddComponent<WorldText>()->SetRichText(false);
    GameObject* spark = make("Spark", threats);
    spark->AddComponent<WorldText>();
    auto* sparkCollider = spark->AddComponent<CircleCollider2D>();
    sparkCollider->SetIsTrigger(true);
    sparkCollider->SetRadius(0.3f);
    // These three are patterns named by the waves below; switched off, they take no part in the
    // game themselves.
    for (GameObject* t : {chaser, runner, spark}) t->SetActive(false);
    GameObject* starts = make("Starts", root);
    GameObject* ends = make("Ends", root);
    for (int i = 0; i < kLanes; ++i) {
        // Both ends of a lane share one y, so runners cross level from x = 6.8 to -6.8, starting
        // and ending beyond the walls at ±5.2. The lanes lie 13 / 60, about 0.217, apart: the
        // first at -6.5, the last at about 6.28.
        const float y = -6.5f + 13.0f * static_cast<float>(i) / kLanes;
        make("Lane", starts, {6.8f, y, 0});
        make("Lane", ends, {-6.8f, y, 0});
    }

    game->enemyData1.enemy = chaser;
    // The start time falls within the first frame of 1/60 s. The very long interval keeps further
    // waves away, so the count stays at the initial one.
    game->enemyData1.startTime = 0.01f;
    game->enemyData1.endTime = 1e6f;
    game->enemyData1.initEnemyCount = kChasers;
    game->enemyData1.enemyInterval = 1e5f;
    game->enemyData1.enemySpeed = 0.05f;
    game->enemyData1.enemyText = {"闹钟", "加班", "作业", "开会"};
    EnemyType2 lanes;
    lanes.startTime = 0.01f, lanes.endTime = 1e6f, lanes.enemy = runner, lanes.length = kLanes;
    lanes.initEnemyCount = kLanes, lanes.startPosRoot = starts->GetTransform(), lanes.endPosRoot = ends->GetTransform();
    lanes.enemyInterval = 1e5f, lanes.enemySpeed = 0.01f, lanes.enemyText = {"堵车", "排队", "催稿"};
    // The list stores a copy, so the fields have to be filled in before this line.
    game->enemyData2.push_back(lanes);
    EnemyType3 fan;
    // Ten shots, each sending out the ten characters of the text below, make the 100 fired
    // characters. Changing the text's length changes the total and trips the check in the
    // benchmark.
    fan.startTime = 0.01f, fan.fireCount = kFired / 10, fan.fireInterval = 0.02f, fan.moveSpeed = 0.05f;
    fan.lifeTime = 1e6f, fan.enemy = spark;
    fan.startPos = make("Muzzle", root, {0, 2, 0})->GetTransform();
    fan.endPos = make("Aim", root, {0, -8, 0})->GetTransform();
    fan.angleRange = 300, fan.enemyText = {"闹钟响了快起床啦要迟"};
    game->enemyData3.push_back(fan);

    GameObject* live = ObjectCopier::Instantiate(*root);
    Object::Destroy(root);
    // The original tree has just been given up for destruction, so the controller must be taken
    // from the copy.
    return live->GetComponent<DodgeGameController>();
}

// state.range(0): 1 with drawing, 0 the logic alone.
void BM_DodgeFrameWithTwoHundredThreats(benchmark::State& state) {
    Engine engine;
    RegisterGameTypes();
    Screen::Get().SetScreenSize(1080, 1920);
    // The service is shared by both runs in this process, so each run sets the switch for itself.
    RenderService::Get().SetEnabled(state.range(0) != 0);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(9.6f);
    // The field's frame as the shipped game draws it: four rails (its ground is the camera's
    // clear colour, fieldColor).
    std::vector<std::uint8_t> brown;
    for (int i = 0; i < 8 * 8; ++i)
        for (std::uint8_t c : {0x6B, 0x4A, 0x2F, 0xFF}) brown.push_back(c);
    // The renderers below are given a pointer to this local sprite, so it has to stay alive while
    // frames are drawn.
    Sprite rail("Rail", 8, 8, std::move(brown), 50.0f);
    // The rails are 0.16 thick and centred 0.08 outside the markers set in MakeGame, so their
    // inner edges meet the walls: 7.38 - 0.08 = 7.3 at the top, 5.28 - 0.08 = 5.2 at the sides.
    // The side rails are 7.38 + 8.78 = 16.16 long, centred at -0.7.
    for (const auto& [at, size] : {std::pair{Vector3{0, 7.38f, 0}, Vector2{10.56f, 0.16f}},
                                   std::pair{Vector3{0, -8.78f, 0}, Vector2{10.56f, 0.16f}},
                                   std::pair{Vector3{-5.28f, -0.7f, 0}, Vector2{0.16f, 16.16f}},
                                   std::pair{Vector3{5.28f, -0.7f, 0}, Vector2{0.16f, 16.16f}}}) {
        GameObject* go = GameObject::Create("Rail");
        go->GetTransform()->SetPosition(at);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(&rail);
        renderer->SetSize(size);
    }
    DodgeGameController* game = MakeGame();
    engine.StepFrames(30);  // every wave out and grown in
    const int threats = game->ChaserCount() + game->RunnerCount() + game->FiredCount();
    // A wave that is short or a game already lost would make the frame cheaper than the one to be
    // measured, so the run is given up with the count in its message.
    if (threats != kChasers + kLanes + kFired || game->Failed()) {
        state.SkipWithError(("the game has " + std::to_string(threats) + " threats").c_str());
        return;
    }
    for (auto _ : state) engine.Step(1.0 / 60);
    // This is the count taken before timing began, not one made after the last frame.
    state.counters["threats"] = threats;
}

BENCHMARK(BM_DodgeFrameWithTwoHundredThreats)->ArgName("drawn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
