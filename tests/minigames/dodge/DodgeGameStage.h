/*
 * Gives tests a live controller with known geometry, plus ways to drive and inspect it. The
 * constructor enters a level and sets up the view; Make must come next, because it builds an
 * original tree, lets the test add waves to it and copies the result into the running scene. From
 * then on the helpers reach the game through the controller's Instance, and time moves when the
 * rules stage is stepped. Texts come from a small table seated for the stage's lifetime, so
 * expected labels stay fixed.
 */
#pragma once
// A dodge game on the level rules' test stage: a small game built in code (a field of 10 × 15
// units, the player at (0, −5), the countdown label, the three threat templates, two lanes and
// one obstacle group) for a mini-game level that has been entered, seen through a main camera
// of 100 pixels a unit. Tests add the waves they need; there are none otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "level/core/LevelTestStage.h"
#include "localisation/MlsGameLink.h"
#include "minigames/dodge/DodgeGameController.h"
#include "platform/content/ObjectCopier.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/World.h"
#include "platform/tween/PauseScope.h"

namespace tx::test {

class DodgeGameStage {
public:
    // World positions of the four edge markers that Make places; tests add the field's margin to
    // them to find where the player is held.
    static constexpr float kLeft = -5, kRight = 5, kUp = 7, kDown = -8;

    DodgeGameStage() {
        level()->targetSceneName = "DodgeScene";
        LevelManager::EnterLevel(level());
        rules.Step(2);
        GameObject* eye = GameObject::Create("Main Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->SetMain(true);
        // Half the view's height in units: 2 × 9.6 = 19.2 units over a 1920 pixel screen gives the
        // 100 pixels a unit that the drag tests count on.
        camera->SetOrthographicSize(9.6f);
    }
    LevelInfo* level() const { return rules.Level(1); }

    // The parts a test configures, in the lifeless original.
    struct Parts {
        // These pointers are good only inside `setup`: Make destroys the original tree once it is
        // copied, so afterwards a test has to look up the live objects, for example through
        // Copies.
        GameObject* root = nullptr;
        GameObject* chaser = nullptr;
        GameObject* runner = nullptr;
        GameObject* spark = nullptr;
        GameObject* lanesStart = nullptr;
        GameObject* lanesEnd = nullptr;
        GameObject* muzzle = nullptr;
        GameObject* aim = nullptr;
        GameObject* group = nullptr;  // an obstacle group with one block at (3, 3)
        GameObject* block = nullptr;
    };

    // Builds the game lifeless, lets `setup` configure it, then copies it into the live scene
    // (as a template is placed), so it is created with its fields set.
    DodgeGameController* Make(const std::function<void(DodgeGameController&, Parts&)>& setup = {}) {
        // Nothing built in the holder scene runs, so the half-configured controller cannot start
        // before its fields and waves are set.
        Scene& holder = World::Get().CreateHolderScene("dodge game");
        GameObject* root = GameObject::CreateIn("Game", holder);
        auto* game = root->AddComponent<DodgeGameController>();
        // A fixed seed makes the random choices repeat from run to run.
        game->randomSeed = 17;
        game->timer = 30;
        // At speed 1 the player moves exactly as far as the pointer: 30 pixels are 0.3 units.
        game->playerSpeed = 1;
        // The cap holds for each drag event, not for a second: a jump of 300 pixels, 3 units,
        // moves the player 0.5.
        game->maxPlayerSpeed = 0.5f;
        // Chasers must appear at least 3 units from the player, which also gives tests time before
        // the first contact.
        game->enemyPosRange = {3, 5};
        const auto make = [](const char* name, GameObject* parent, Vector3 at = {}) {
            GameObject* go = GameObject::Create(name, parent->GetTransform());
            go->GetTransform()->SetPosition(at);
            return go;
        };
        game->left = make("Left", root, {kLeft, 0, 0})->GetTransform();
        game->right = make("Right", root, {kRight, 0, 0})->GetTransform();
        game->up = make("Up", root, {0, kUp, 0})->GetTransform();
        game->down = make("Down", root, {0, kDown, 0})->GetTransform();
        game->timerText = make("Timer", root, {0, 8, 0})->AddComponent<WorldText>();
        GameObject* player = make("Player", root, {0, -5, 0});
        auto* label = player->AddComponent<WorldText>();
        label->SetText("我");
        label->SetColor({0.4f, 0.3f, 0.2f, 1});
        auto* body = player->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        player->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        game->player = body;

        Parts parts;
        parts.root = root;
        GameObject* threats = make("Threats", root);
        parts.chaser = make("Chaser", threats);
        parts.chaser->AddComponent<WorldText>();
        Trigger(parts.chaser->AddComponent<CircleCollider2D>());
        // The runner gets no collider here, unlike the other two templates; the game adds a box
        // itself, sized to the word.
        parts.runner = make("Runner", threats);
        parts.runner->AddComponent<SpriteRenderer>();
        make("Label", parts.runner)->AddComponent<WorldText>()->SetRichText(false);
        parts.spark = make("Spark", threats);
        parts.spark->AddComponent<WorldText>();
        Trigger(parts.spark->AddComponent<CircleCollider2D>())->SetRadius(0.3f);
        // Inactive templates stay out of play, and Copies can tell them from the threats made from
        // them although the names are the same.
        for (GameObject* t : {parts.chaser, parts.runner, parts.spark}) t->SetActive(false);
        parts.lanesStart = make("LanesStart", root);
        parts.lanesEnd = make("LanesEnd", root);
        for (int i = 0; i < 2; ++i) {
            // Lane1 lies at y = 2 and Lane2 at y = 5, both well above the player at y = −5, so
            // runners never end a test by accident. Each lane is 14 units long, from x = 7 to x =
            // −7.
            const float y = 2.0f + 3.0f * static_cast<float>(i);
            make(("Lane" + std::to_string(i + 1)).c_str(), parts.lanesStart, {7, y, 0});
            make(("Lane" + std::to_string(i + 1)).c_str(), parts.lanesEnd, {-7, y, 0});
        }
        // Muzzle and aim share x = 0, so a shot without any spread falls straight down.
        parts.muzzle = make("Muzzle", root, {0, 6, 0});
        parts.aim = make("Aim", root, {0, -8, 0});
        parts.group = make("Group", root);
        parts.block = make("Block", parts.group, {3, 3, 0});
        Trigger(parts.block->AddComponent<BoxCollider2D>())->SetSize({1, 1});
        parts.group->SetActive(false);
        if (setup) setup(*game, parts);

        // Waves and fields set above point at objects of the original, which is destroyed next.
        // The game therefore depends on the copy turning references within the tree into
        // references to the copied objects.
        GameObject* live = ObjectCopier::Instantiate(*root);
        Object::Destroy(root);
        return live ? live->GetComponent<DodgeGameController>() : nullptr;
    }

    template <class C>
    static C* Trigger(C* collider) {
        // Returns the same collider so that its size or radius can be set in the same expression.
        collider->SetIsTrigger(true);
        return collider;
    }

    // Waves of one kind, on the parts.
    static EnemyType1 Chasers(Parts& p, float start, float end, int first, float interval, bool destroyAtEnd = false) {
        // `first` chasers come at the start and one more at each later tick; a very long interval
        // such as 100 leaves the first group alone on the field.
        EnemyType1 e;
        e.startTime = start, e.endTime = end, e.enemy = p.chaser, e.initEnemyCount = first;
        e.enemyInterval = interval, e.enemySpeed = 2, e.enemyText = {MLSID("闹钟")}, e.destroyAtEnd = destroyAtEnd;
        return e;
    }
    static EnemyType2 Runners(Parts& p, float start, float end, int first, float interval) {
        // At 4 units a second a runner needs 14 / 4 = 3.5 s for its lane. There are two lanes, so
        // a `first` of 2 takes both at once.
        EnemyType2 e;
        e.startTime = start, e.endTime = end, e.enemy = p.runner, e.length = 2, e.initEnemyCount = first;
        e.startPosRoot = p.lanesStart->GetTransform(), e.endPosRoot = p.lanesEnd->GetTransform();
        e.enemyInterval = interval, e.enemySpeed = 4, e.enemyText = {MLSID("作业")};
        return e;
    }
    static EnemyType3 Fan(Parts& p, float start, const std::string& text, bool invert = false) {
        // One volley, a spark for each character. With no random angle the directions depend on
        // the text and `invert` alone, so tests can compare positions.
        EnemyType3 e;
        e.startTime = start, e.fireCount = 1, e.fireInterval = 1, e.moveSpeed = 3, e.lifeTime = 2, e.invert = invert;
        e.enemy = p.spark, e.startPos = p.muzzle->GetTransform(), e.endPos = p.aim->GetTransform();
        e.angleRange = 60, e.randomAngleRange = 0, e.enemyText = {MLSID(text)};
        return e;
    }

    // Null before Make and after the game is destroyed; the helpers below use it unchecked and
    // need a live game.
    DodgeGameController* game() const { return DodgeGameController::Instance(); }
    Collider2D* PlayerCollider() const { return game()->player->GetGameObject()->GetComponent<Collider2D>(); }
    WorldText* PlayerLabel() const { return game()->player->GetGameObject()->GetComponent<WorldText>(); }
    std::string TimerLabel() const { return game()->timerText->GetText(); }
    // Sets the position directly, past the drag's speed cap and the field's margin.
    void PlacePlayer(Vector2 at) const { game()->player->GetTransform()->SetPosition({at.x, at.y, 0}); }
    // The live copies of a template (active, not being destroyed) under the game's Threats.
    std::vector<Transform*> Copies(const std::string& name) const {
        std::vector<Transform*> out;
        for (Transform* t : game()->GetTransform()->Find("Threats")->Children())
            if (t->GetGameObject()->Name() == name && t->GetGameObject()->ActiveSelf() &&
                !t->GetGameObject()->IsDestroyPending())
                out.push_back(t);
        return out;
    }

    // A drag on screen: the press at `from`, then one drag event per point (pixels).
    void Drag(Vector2 from, const std::vector<Vector2>& points) {
        // The press sets the point from which the first movement is measured. No frame is stepped
        // in between, so the whole drag happens at one moment of game time.
        PointerEventData data;
        data.position = from;
        game()->OnInitializePotentialDrag(data);
        for (Vector2 p : points) {
            data.position = p;
            game()->OnDrag(data);
        }
    }

    void Seconds(double s) { rules.StepSeconds(s); }
    // Steps until `done` (false after `seconds`).
    bool StepUntil(const std::function<bool()>& done, double seconds = 40) {
        // Sixty steps a second, so the default allows 2400 frames. `done` is asked before each
        // step and once more at the end, so it must not change anything; if it already holds, no
        // frame passes.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) rules.Step();
        return done();
    }

    // Declared first, so it is ready when the constructor enters the level and is torn down last.
    LevelStage rules;
    Camera* camera = nullptr;

private:
    struct Texts : MlsGameLink {
        std::string GetMls(const std::string& id) override {
            static const std::map<std::string, std::string> known = {
                {DodgeGameController::kTimerStartId, "过关倒计时：<color=red>{0}秒</color>"},
                {DodgeGameController::kTimerId, "过关倒计时：<color=red>{0:00}秒</color>"},
            };
            auto it = known.find(id);
            // An unknown id is its own text, which is why a threat given the id 闹钟 shows 闹钟.
            return it == known.end() ? id : it->second;
        }
    } texts_;
    // Declared after texts_, so the seat is given up before the object it points to goes away.
    Seating textsSeat_ = Seat<MlsGameLink>::Take(texts_);
};

}  // namespace tx::test
