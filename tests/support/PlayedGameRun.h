#pragma once
// A run of the shipped game as a player meets it, for end-to-end tests of screens and
// mini-games: the device clock at a fixed morning, the remote statistics and the game's
// configuration, every frame drawn, the script's screenshots saved in `shotFolder`; and the
// fixture that packs the content once and gives a save folder and the screenshot folder
// (TANXUN_LEVEL_SHOTS when it is set, so a developer can look at them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/RenderService.h"
#include "scenes/SceneReferenceController.h"
#include "selection/LevelSelectionRootScript.h"
#include "support/ShippedGameRun.h"
#include "support/TempFolder.h"

namespace tx::test {

class PlayedGameRun : public ShippedGameRun {
public:
    static ShippedGameOptions AsPlayed() {
        ShippedGameOptions options;
        options.deviceClock = DateTime(2026, 12, 23, 9, 0, 0, DateTimeKind::Local);
        options.remoteStats = true;
        options.gameConfig = true;
        options.drawFrames = true;
        return options;
    }

    PlayedGameRun(const std::filesystem::path& save, const std::filesystem::path& shots,
                  const ShippedGameOptions& options = AsPlayed())
        : ShippedGameRun(save, options), shotFolder(shots) {
        screenshotTaker = [this](const std::filesystem::path& path) {
            return RenderService::Get().Frame().SavePng(shotFolder / path.filename());
        };
    }

    // The level selection screen, when it is up.
    static LevelSelectionRootScript* Selection() {
        Transform* root = SceneReferenceController::GameUiRoot()->Find("LevelSelection");
        return root ? root->GetGameObject()->GetComponent<LevelSelectionRootScript>() : nullptr;
    }

    std::filesystem::path shotFolder;
};

class PlayedGameTest : public ::testing::Test {
protected:
    PlayedGameTest() { ShippedGameRun::PackedContent(); }
    std::filesystem::path Shots() const {
        const char* shots = std::getenv("TANXUN_LEVEL_SHOTS");
        return shots && *shots ? std::filesystem::path(shots) : folder.Path();
    }
    TempFolder folder;
};

}  // namespace tx::test
