#pragma once
// The level selection's test stage: statistics in a temporary save, a fixed local clock, an
// 800 × 1600 screen with a camera of 200 pixels per world unit, a canvas of that size taking
// pointer input, the grid in its middle, thumbnails from a fake
// asset back-end (each level's picture takes a chosen number of frames), level records held by
// the stage, and a selection screen built in code as a template and placed on the canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameTypes.h"
#include "level/LevelInfo.h"
#include "messages/EventMessage.h"
#include "platform/assets/Sprite.h"
#include "platform/content/ObjectCopier.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/PointerEventData.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/SaveHandler.h"
#include "scenes/SceneTestSupport.h"
#include "selection/DragSurface.h"
#include "selection/LevelSelectionRootScript.h"
#include "selection/SelectionLevels.h"
#include "stats/StatsManager.h"
#include "support/TempFolder.h"

namespace tx::test {

inline constexpr const char* kSelectionStats = R"({
  "enterDateSaveKey": "FirstEnter", "lastDateSaveKey": "LastEnter", "oldVersionPlayerSaveKey": "OldPlayer",
  "remoteStatsData": "remote.json",
  "intStatsDataList": [
    {"type": "Stamina", "key": "Stamina", "defaultCount": 5},
    {"type": "InfinityStamina", "key": "InfinityStamina", "defaultCount": 0},
    {"type": "InfinityStaminaMax", "key": "InfinityStaminaMax", "defaultCount": 2},
    {"type": "UnlockAllLevel", "key": "UnlockAllLevel", "defaultCount": 0},
    {"type": "UnlockAllLevelMax", "key": "UnlockAllLevelMax", "defaultCount": 3},
    {"type": "Gift_Counter", "key": "Gift_Counter", "defaultCount": 0}
  ],
  "boolStatsDataList": [],
  "floatStatsDataList": []
})";

class SelectionStage {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr float kPixelsPerUnit = 200;  // 1600 px high, orthographic size 4
    static constexpr int kScreenWidth = 800;

    // The local clock of every case: 2026-12-23 10:00.
    static DateTime Clock() { return DateTime(2026, 12, 23, 10, 0, 0, DateTimeKind::Local); }
    static std::int64_t Now() { return static_cast<std::int64_t>(Clock().ToUnixSeconds()); }

    SelectionStage() {
        RegisterGameTypes();
        Application::SetLocalClock([] { return Clock(); });
        SaveHandler::SetSaveFolder((folder.Path() / "save").string());
        SaveHandler::Initialize();
        {
            std::ofstream(folder.Path() / "stats.json") << kSelectionStats;
            std::ofstream(folder.Path() / "remote.json") << "{}";
        }
        stats = StatsManager::FromJsonFile(folder.Path() / "stats.json");
        stats->Initialize().ToObservable().Subscribe();

        Screen::Get().SetScreenSize(kScreenWidth, 1600);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(4);

        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        auto* surface = canvasObject->AddComponent<Canvas>();
        surface->SetReferenceResolution({static_cast<float>(kScreenWidth), 1600});
        surface->ApplyScreen();
        canvasObject->AddComponent<GraphicRaycaster>();
        canvas = canvasObject->GetTransform();

        assets = std::make_shared<FakeAssets>();
        AssetsHandler::SetBackend(assets);

        MessageBroker::Default().Receive<EventMessage>().Subscribe(
            [this](const EventMessage& m) { messages.push_back(m); });
    }

    // A level of page kind `kind`; its thumbnail arrives `frames` frames after a load starts.
    LevelInfo* AddLevel(const std::string& id, std::int32_t kind = 0, int frames = 1, std::int64_t unlockTime = 0) {
        auto level = std::make_unique<LevelInfo>();
        level->ID = id;
        level->pageIndex = kind;
        level->unlockTimeTick = unlockTime;
        level->Thumb.key = "Assets/Thumbs/" + id + ".png";
        const std::string key = level->Thumb.key;
        assets->entries[key] = {[key] { return new Sprite(key, 2, 2, std::vector<std::uint8_t>(16, 255)); }, frames};
        levels.push_back(std::move(level));
        return levels.back().get();
    }
    void AddLevels(int count, std::int32_t kind = 0, const std::string& prefix = "L") {
        for (int i = 0; i < count; ++i) AddLevel(prefix + std::to_string(i + 1), kind);
    }

    static GameObject* Child(GameObject* parent, const std::string& name, bool active = true) {
        GameObject* go = GameObject::Create(name, parent->GetTransform());
        go->AddComponent<RectTransform>();
        go->SetActive(active);
        return go;
    }
    static Button* MakeButton(GameObject* parent, const std::string& name, Vector2 at = {}) {
        GameObject* go = Child(parent, name);
        go->GetComponent<RectTransform>()->SetAnchoredPosition(at);
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    // Builds the screen in a holder scene (lifeless, like a loaded template) and places a copy
    // on the canvas; `kinds` level buttons on the front panel.
    // Ten levels of the first kind, four a page (three pages), the screen placed and that kind
    // open on its first page.
    LevelSelectionRootScript* OpenTenLevelGrid() {
        AddLevels(10);
        LevelSelectionRootScript* screen = Place(4);
        Press("Front/Kind0");
        Step(3);
        return screen;
    }
    LevelSelectionRootScript* Place(std::int32_t perPage = 4, int kinds = 2) {
        if (!holder) holder = &World::Get().CreateHolderScene("selection template");
        GameObject* top = GameObject::CreateIn("LevelSelection", *holder);
        top->AddComponent<RectTransform>();
        auto* script = top->AddComponent<LevelSelectionRootScript>();
        GameObject* front = Child(top, "Front");
        for (int i = 0; i < kinds; ++i)
            script->levelButtons.emplace_back(MakeButton(front, "Kind" + std::to_string(i)));
        GameObject* selection = Child(top, "Selection", false);
        GameObject* grid = Child(selection, "Grid");
        grid->GetComponent<RectTransform>()->SetSizeDelta({800, 800});
        grid->AddComponent<Image>();
        GameObject* cell = Child(grid, "Cell", false);
        script->cellInfo.thumbImage = Child(cell, "Thumb")->AddComponent<Image>();
        script->cellInfo.titleText = Child(cell, "Title")->AddComponent<Text>();
        script->cellInfo.lockMark = Child(cell, "Lock");
        script->cellInfo.hotMark = Child(cell, "Hot");
        script->cellInfo.newMark = Child(cell, "New");
        GameObject* dots = Child(selection, "Dots");
        dots->GetComponent<RectTransform>()->SetAnchoredPosition({0, -600});
        GameObject* dot = Child(dots, "Dot", false);
        dot->AddComponent<Image>();
        // Around the grid, clear of the middle where the cells are.
        script->backButton = MakeButton(selection, "Back", {-300, -700});
        script->addStaminaButton = MakeButton(top, "AddStamina", {-300, 700});
        script->infinityStaminaButton = MakeButton(top, "Infinity", {-100, 700});
        script->unlockAllLevelButton = MakeButton(top, "UnlockAll", {100, 700});
        script->giftButton = MakeButton(top, "Gift", {300, 700});
        GameObject* label = Child(top, "Stamina");
        label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 550});
        script->staminaText = label->AddComponent<Text>();
        script->staminaText->SetText("5/5");
        script->cellRoot = grid->GetTransform();
        script->pageCellRoot = dots->GetTransform();
        script->cellGo = cell;
        script->pageCellGo = dot;
        script->frontPanel = front;
        script->selectionPanel = selection;
        script->pageCellCount = perPage;

        GameObject* copy = Instantiate(*top, canvas);
        screenObject = copy;
        Step(2);
        return copy->GetComponent<LevelSelectionRootScript>();
    }
    // Destroys the placed screen (as leaving the scene does).
    void Remove() {
        Object::Destroy(screenObject);
        screenObject = nullptr;
        Step();
    }

    GameObject* Find(const std::string& path) const {
        Transform* t = screenObject ? screenObject->GetTransform()->Find(path) : nullptr;
        return t ? t->GetGameObject() : nullptr;
    }
    bool On(const std::string& path) const {
        GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->ActiveInHierarchy();
    }
    void Press(const std::string& path) {
        GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->GetComponent<Button>()->Press()) << path;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Steps until the grid rests (at most `limit` frames); false if it never does.
    bool Settle(LevelSelectionRootScript* screen, int limit = 600) {
        for (int i = 0; i < limit && screen->Busy(); ++i) Step();
        Step(3);  // thumbnails of the new page
        return !screen->Busy();
    }

    // The IDs shown by the active cells of the grid, in order ("" for a cell that is off).
    static std::vector<std::string> Shown(const std::vector<Ref<LevelCellScript>>& cells) {
        std::vector<std::string> ids;
        for (const auto& cell : cells)
            ids.push_back(cell && cell->GetGameObject()->ActiveSelf() && cell->Level() ? cell->Level()->ID : "");
        return ids;
    }
    // Dots under the dot root that are on.
    int DotsOn() const {
        int n = 0;
        for (Transform* t : Find("Selection/Dots")->GetTransform()->Children())
            if (t->GetGameObject()->ActiveSelf()) ++n;
        return n;
    }

    DragSurface* Surface() const { return Find("Selection/Grid")->GetComponent<DragSurface>(); }
    static PointerEventData At(float screenX) {
        PointerEventData data;
        data.position = {screenX, 800};
        return data;
    }
    void BeginDrag(float x) {
        auto d = At(x);
        Surface()->OnBeginDrag(d);
    }
    void Drag(float x) {
        auto d = At(x);
        Surface()->OnDrag(d);
    }
    void EndDrag(float x) {
        auto d = At(x);
        Surface()->OnEndDrag(d);
    }
    float GridX() const { return Find("Selection/Grid")->GetTransform()->Position().x; }

    // Notice messages seen (opening or closing).
    std::vector<EventMessage> Notices() const {
        std::vector<EventMessage> out;
        for (const EventMessage& m : messages)
            if (m.IsType(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel)) out.push_back(m);
        return out;
    }

    // Level play as the selection reaches it: the stage's levels; entries and unlocks recorded.
    class StageLevels : public SelectionLevels {
    public:
        explicit StageLevels(SelectionStage& stage) : stage_(stage) {}
        std::vector<LevelInfo*> Levels() override {
            std::vector<LevelInfo*> list;
            for (auto& level : stage_.levels) list.push_back(level.get());
            return list;
        }
        std::string LastEnterLevel() override { return stage_.lastEntered; }
        void EnterLevel(LevelInfo* level) override { stage_.entered.push_back(level ? level->ID : "(none)"); }
        void UnlockAllLevel() override { ++stage_.unlockAllCalls; }

    private:
        SelectionStage& stage_;
        Seating seat_ = Seat<SelectionLevels>::Take(*this);
    };

    Engine engine;
    StageLevels levelPlay{*this};
    TempFolder folder;
    std::unique_ptr<StatsManager> stats;
    std::shared_ptr<FakeAssets> assets;
    Transform* canvas = nullptr;
    Scene* holder = nullptr;
    GameObject* screenObject = nullptr;
    std::vector<std::unique_ptr<LevelInfo>> levels;
    std::string lastEntered;
    std::vector<std::string> entered;
    int unlockAllCalls = 0;
    std::vector<EventMessage> messages;
};

}  // namespace tx::test
