#pragma once
// A set of root objects. The live scene runs components; holder scenes keep object trees in
// memory (loaded templates) without running anything.
#include <string>
#include <vector>

namespace tx {

class GameObject;

class Scene {
public:
    Scene(std::string name, bool live) : name_(std::move(name)), live_(live) {}

    const std::string& Name() const { return name_; }
    bool IsLive() const { return live_; }
    std::size_t RootCount() const { return roots_.size(); }
    const std::vector<GameObject*>& Roots() const { return roots_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    bool live_;
    std::vector<GameObject*> roots_;
};

}  // namespace tx
