#pragma once
// Builds templates (object trees) from their JSON text. The tree is built lifeless in a
// holder scene: component constructors run, nothing else does (no Awake, OnEnable, Start)
// until a copy of it is attached to the live scene (see ObjectCopier).
//
// A template file:
//   {
//     "name": "StartPanel",                  (default: the asset's name)
//     "active": true,                        (default true)
//     "transform": {"position": [0, 1.5], "rotation": 90, "scale": [2, 2]},
//                                            (rotation: degrees about z, or [x, y, z] Euler;
//                                             scale: one number or [x, y(, z)])
//     "components": [
//       {"$type": "TemplateAsset", "RootType": "PanelUi", "Persistent": true},
//       {"$type": "LevelPoint", "$enabled": false,
//        "target": {"path": "Panel/Button", "component": "Button"}}
//     ],
//     "children": [ {"name": "Panel", ...}, ... ]     (in order)
//   }
// References inside the template name an object by its path from the template root
// ("" is the root itself, "Panel/Button" a grandchild); "component" names the component
// type to take there (default: the first component of the field's type). "$comment" keys
// are allowed in every object and ignored.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace tx {

class GameObject;
class Scene;

class TemplateLoader {
public:
    // Builds the template as a root of `holder`. `source` names the text in messages (the
    // asset key or file) and gives the root its default name. Problems go to `problems` when
    // given, else to the error log; what is sound is built anyway. Null when the text is no
    // JSON object.
    static GameObject* Load(std::string_view jsonText, std::string_view source, Scene& holder,
                            std::vector<ContentProblem>* problems = nullptr);
    // The same, in the engine's template holder scene (ContentHolder::Templates()).
    static GameObject* Load(std::string_view jsonText, std::string_view source,
                            std::vector<ContentProblem>* problems = nullptr);
    // Reads a template file (source: the file's path).
    static GameObject* LoadFile(const std::filesystem::path& file, std::vector<ContentProblem>* problems = nullptr);
};

}  // namespace tx
