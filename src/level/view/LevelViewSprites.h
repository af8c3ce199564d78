#pragma once
// Small queries the level view makes of its pictures.
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/SpriteRenderer.h"

namespace tx {

class GameObject;
class Transform;

class LevelViewSprites {
public:
    // The unscaled size of the object's picture: its sprite renderer's drawn size, else its
    // sprite mask's size; (0, 0) when it has neither.
    static Vector2 SpriteSize(const Transform* transform);
    // Sets the mask interaction of every sprite renderer of `root` and its descendants
    // (switched-off ones too).
    static void SetMaskInteraction(GameObject* root, SpriteMaskInteraction interaction);
    // The first run of non-space characters after the first "-" of `name` that is followed by
    // one ("" when there is none).
    static std::string TextAfterDash(const std::string& name);
    // Breaks `text` for a close-up or a title: while the rest is longer than 18 characters, 16
    // characters go on a line of their own. Counts characters, not bytes.
    static std::string Wrap(const std::string& text);
};

}  // namespace tx
