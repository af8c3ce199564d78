#pragma once
// A running game with statistics for the display tests: stamina 5 of 5 restoring one unit per
// 300 s, infinite stamina 0; the device clock fixed at start, real time stepped by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "boot/GameTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "save/SaveHandler.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx::test {

class StatsDisplayFixture : public ::testing::Test {
protected:
    StatsDisplayFixture() {
        RegisterGameTypes();
        Write("stats.json", R"({
          "enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter", "oldVersionPlayerSaveKey": "OldPlayer",
          "remoteStatsData": "remote.json",
          "intStatsDataList": [
            {"type": "Stamina", "key": "Stamina", "defaultCount": 5, "restoreByTime": true,
             "restoreInterval": 300, "restoreMaxValueType": "MaxStamina"},
            {"type": "MaxStamina", "key": "MaxStamina", "defaultCount": 5},
            {"type": "InfinityStamina", "key": "InfinityStamina", "defaultCount": 0}
          ]
        })");
        Write("remote.json", R"({"intStatsDataList": []})");
        Application::SetLocalClock([] { return DateTime(2026, 12, 23, 9, 0, 0, DateTimeKind::Local); });
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        manager = StatsManager::FromJsonFile(folder.Path() / "stats.json");
        bool ready = false;
        manager->Initialize().ToObservable().Subscribe([](const Unit&) {}, [](std::exception_ptr) {}, [] {});
        manager->LoadRemoteAssets().Subscribe([&](const Unit&) { ready = true; });
        EXPECT_TRUE(ready) << "the statistics should start at once";
        GameObject::Create("other root");  // a live scene has at least two roots
    }
    ~StatsDisplayFixture() override { manager.reset(); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder.Path() / name, std::ios::binary | std::ios::trunc) << text;
    }
    // A live copy of a template that `build` fills in, as the game places its interface: the
    // copy's components are created with their configured fields.
    template <class Build>
    GameObject* Spawn(const std::string& name, Build build) {
        if (!holder_) holder_ = &World::Get().CreateHolderScene("templates");
        GameObject* original = GameObject::CreateIn(name, *holder_);
        build(original);
        return Instantiate(*original);
    }
    // Real time passes in frames of `dt` (0.1 s by default).
    void Advance(double seconds, double dt = 0.1) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }

    TempFolder folder;
    Engine engine;
    std::unique_ptr<StatsManager> manager;

private:
    Scene* holder_ = nullptr;
};

}  // namespace tx::test
