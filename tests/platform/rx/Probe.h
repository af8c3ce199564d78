#pragma once
// A small test component: runs the given hooks in its Update and OnDestroy.
#include <functional>

#include "platform/scene/GameObject.h"

namespace tx::rxtest {

class Probe : public Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

inline Probe* MakeProbe(const char* name = "probe") { return GameObject::Create(name)->AddComponent<Probe>(); }

}  // namespace tx::rxtest
