#pragma once
// The persistent stage every scene is placed on, read from the content
// (content/Boot/Stage.template.json): the main camera, the world root and the three interface
// roots (game interface, panels, masks), each a screen canvas with its own raycaster, drawn in
// that order over the world, published by its SceneReferenceController; and the main-loop
// dispatcher. It lives in the live scene for the whole run, beside the boot object's own root
// "Boot" (the live scene has the two roots deferred initialisation waits for).
#include <filesystem>

namespace tx {

class GameObject;

class BootStage {
public:
    // The stage template below a content folder.
    static std::filesystem::path TemplateFile(const std::filesystem::path& contentFolder);

    // Places the stage of `stageTemplate` and publishes its roots; returns the stage's root.
    // Null when the file cannot be read or places no SceneReferenceController with its four
    // roots (each problem logged, naming the file); nothing is placed then.
    static GameObject* Create(const std::filesystem::path& stageTemplate);
};

}  // namespace tx
