#pragma once
// A small level scene for the view's tests: a camera whose world units match the test
// raycaster's (screen pixels / 100), a 6 × 8 viewport centred at the origin of its parent and a
// picture under a root object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "level/view/LevelViewTypes.h"
#include "platform/content/ObjectCopier.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputQueue.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx::test {

inline constexpr double kFrame = 1.0 / 60;

class LevelViewFixture : public ::testing::Test {
protected:
    LevelViewFixture() {
        RegisterRenderTypes();
        RegisterPhysicsTypes();
        RegisterUiTypes();
        RegisterLevelViewTypes();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->GetTransform()->SetPosition({5.4f, 9.6f, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);
        camera->SetMain(true);
        logId = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        LevelManager::SetCurrentLevelState(LevelState::QuestionPending);
    }
    ~LevelViewFixture() override { Log::RemoveListener(logId); }

    // An object with a picture of `size` world units.
    static GameObject* Picture(const std::string& name, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<SpriteRenderer>()->SetSize(size);
        return go;
    }
    static GameObject* Viewport(Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Viewport", parent);
        go->AddComponent<SpriteMask>()->SetSize(size);
        return go;
    }
    // A lifeless scene to put objects together in before they are copied to the live scene
    // (components are created when attached to a live scene, so content's fields are set first).
    Scene& Holder() {
        if (!holder_) holder_ = &World::Get().CreateHolderScene("level view test");
        return *holder_;
    }
    // A live copy of `original`; its component of type T.
    template <class T>
    static T* Live(GameObject* original) {
        GameObject* copy = Instantiate(*original);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // A press and release of the primary button (what closes an open close-up).
    void Release() {
        InputQueue::Feed(InputEvent::MouseDown({5, 5}));
        Frames(1);
        InputQueue::Feed(InputEvent::MouseUp({5, 5}));
        Frames(1);
    }
    bool ErrorMentions(const std::vector<std::string>& parts) const {
        for (const std::string& e : errors) {
            bool all = true;
            for (const std::string& p : parts) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    Engine engine;
    Scene* holder_ = nullptr;
    Camera* camera = nullptr;
    std::uint64_t logId = 0;
    std::vector<std::string> errors;
};

}  // namespace tx::test
