/*
 * Builds a small running game around a panel, so that tests can drive it as the game would: by
 * messages, button presses and passing frames. Construction goes from the ground up, with types,
 * clock, saves, statistics and configuration ready before a panel is placed. A test then places a
 * template, sends it a message, steps the engine and looks up objects by path. The engine moves
 * only when a test steps it, so timings are exact in frames.
 */
#pragma once
// The common panels' test stage: a live interface canvas, a save store and statistics in a
// temporary folder, the shipped game configuration, and the shipped panel templates placed on
// the canvas. Advertisements and analytics go to seated recorders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/GameConfig.h"
#include "boot/GameTypes.h"
#include "platform/content/DataAssetLoader.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "messages/EventMessage.h"
#include "save/SaveHandler.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"
#include "support/RoleFakes.h"

namespace tx::test {

// Tests count on these defaults: stamina starts at 2 with a MaxStamina of 5, and the two counted
// offers start at 0 with a maximum of 2. Changing one shifts the expected values in the notice
// tests.
inline constexpr const char* kPanelStats = R"({
  "enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter", "oldVersionPlayerSaveKey": "OldPlayer",
  "remoteStatsData": "remote.json",
  "intStatsDataList": [
    {"type": "Stamina", "key": "Stamina", "defaultCount": 2},
    {"type": "MaxStamina", "key": "MaxStamina", "defaultCount": 5},
    {"type": "InfinityStamina", "key": "InfinityStamina", "defaultCount": 0},
    {"type": "InfinityStaminaMax", "key": "InfinityStaminaMax", "defaultCount": 2},
    {"type": "UnlockAllLevel", "key": "UnlockAllLevel", "defaultCount": 0},
    {"type": "UnlockAllLevelMax", "key": "UnlockAllLevelMax", "defaultCount": 2},
    {"type": "Gift_Counter", "key": "Gift_Counter", "defaultCount": 0}
  ],
  "boolStatsDataList": [
    {"type": "VibrationMute", "key": "VibrationMute", "defaultValue": false},
    {"type": "RealNameVerified", "key": "RealNameVerified", "defaultValue": false}
  ],
  "floatStatsDataList": [
    {"type": "BG_Vol", "key": "BG_Vol", "defaultValue": 0.8},
    {"type": "ES_Vol", "key": "ES_Vol", "defaultValue": 0.0}
  ]
})";

using AdRequest = FakeAdverts::Request;
using SentEvent = FakeAnalytics::Event;

class PanelStage {
public:
    static constexpr double kFrame = 1.0 / 60;

    PanelStage() {
        RegisterGameTypes();
        // A fixed local time keeps anything that depends on the date from varying with the day of
        // the run.
        Application::SetLocalClock([] { return DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local); });
        // The folder has to be set before the handler is initialised, so that the saves land in
        // this stage's temporary folder.
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        {
            // Each stream is a temporary that closes at the end of its statement, so both files
            // are complete on disk before the statistics read them.
            std::ofstream(folder.Path() / "stats.json") << kPanelStats;
            std::ofstream(folder.Path() / "remote.json") << "{}";
        }
        stats = StatsManager::FromJsonFile(folder.Path() / "stats.json");
        stats->Initialize().ToObservable().Subscribe();

        auto asset = DataAssetLoader::LoadFile(ContentFile("Assets/Config/GameConfig.asset.json"));
        config.reset(dynamic_cast<GameConfig*>(asset.release()));
        // The current configuration is a plain pointer to the object this stage owns.
        GameConfig::SetCurrent(config.get());

        GameObject::Create("Other root");  // deferred initialisation needs a scene of two roots
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvas = canvasObject->GetTransform();
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the
    // configuration still exists.
    ~PanelStage() { GameConfig::SetCurrent(nullptr); }

    static std::filesystem::path ContentFile(const std::string& path) {
        return std::filesystem::path(TANXUN_SOURCE_DIR) / "content" / path;
    }

    // A copy of the shipped template Assets/UI/Panels/NAME on the canvas, initialised.
    GameObject* Place(const std::string& name) {
        // The loaded tree serves as a pattern only: its pictures are cleared before copying, so
        // the copy on the canvas starts without them. A missing template fails the test and gives
        // null, which callers assert on.
        GameObject* original = TemplateLoader::LoadFile(ContentFile("Assets/UI/Panels/" + name + ".template.json"));
        EXPECT_NE(original, nullptr) << name;
        if (!original) return nullptr;
        ClearPictures(original);  // no asset catalogue here: the pictures do not matter
        GameObject* copy = Instantiate(*original, canvas);
        Step(2);  // the deferred initialisations
        return copy;
    }

    // Works down the whole tree, since a picture may sit at any depth.
    static void ClearPictures(GameObject* object) {
        if (Image* image = object->GetComponent<Image>()) image->SetSpriteKey(AssetKey());
        for (Transform* child : object->GetTransform()->Children()) ClearPictures(child->GetGameObject());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Rounds to the nearest frame, because a product such as 0.4 * 60 need not come out as a whole
    // number in floating point and a plain cast would drop the fraction.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // With no more than a type given, this opens kind 0 with empty continuations and texts; close
    // set to true asks the panel to close.
    static void Send(PanelMessageType type, std::int32_t kind = 0, bool close = false,
                     std::function<void()> callback = {}, std::function<void()> callback2 = {},
                     std::function<void()> callback3 = {}, std::string text = {}, std::string text2 = {}) {
        EventMessage m;
        m.messageType = EventMessageType::PanelMessageType;
        m.eventType = type;
        m.passingInt = kind;
        m.passingBool = close;
        m.callback = std::move(callback);
        m.callback2 = std::move(callback2);
        m.callback3 = std::move(callback3);
        m.passingString = std::move(text);
        m.passingString2 = std::move(text2);
        MessageBroker::Default().Publish(m);
    }

    // A null root or an unknown path gives null without failing the test, so callers decide what a
    // missing object means.
    static GameObject* Find(GameObject* root, const std::string& path) {
        Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetGameObject() : nullptr;
    }
    // A missing object fails the test as well as returning false; otherwise a mistyped path would
    // satisfy a check that something is off.
    static bool On(GameObject* root, const std::string& path) {
        GameObject* go = Find(root, path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->ActiveInHierarchy();
    }

    // Members are destroyed in reverse order, so the engine goes last, and the temporary folder
    // outlives the statistics that were read from it.
    Engine engine;
    TempFolder folder;
    std::unique_ptr<StatsManager> stats;
    std::unique_ptr<GameConfig> config;
    Transform* canvas = nullptr;
    FakeAdverts adverts;
    FakeAnalytics analytics;
    // Short names bound to the recorders' own fields: setting grantAds changes what the fake
    // adverts do, and clearing ads or events empties the recorder itself.
    bool& grantAds = adverts.grant;
    std::vector<AdRequest>& ads = adverts.requests;
    std::vector<SentEvent>& events = analytics.events;
};

}  // namespace tx::test
