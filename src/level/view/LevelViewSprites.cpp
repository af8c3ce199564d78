/*
 * Helpers without state of their own: they measure a picture, set masking on a whole subtree, pull
 * a tag out of an object name and break long titles into lines. Missing objects give an empty size
 * or no action.
 */
#include "level/view/LevelViewSprites.h"

#include "platform/render/SpriteMask.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Utf8.h"

namespace tx {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

Vector2 LevelViewSprites::SpriteSize(const Transform* transform) {
    if (!transform) return {};
    const GameObject* go = transform->GetGameObject();
    if (!go) return {};
    if (const SpriteRenderer* sr = go->GetComponent<SpriteRenderer>()) return sr->DrawnSize();
    if (const SpriteMask* mask = go->GetComponent<SpriteMask>()) return mask->Size();
    return {};
}

void LevelViewSprites::SetMaskInteraction(GameObject* root, SpriteMaskInteraction interaction) {
    if (!root) return;
    for (SpriteRenderer* sr : root->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetMaskInteraction(interaction);
}

std::string LevelViewSprites::TextAfterDash(const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '-') continue;
        std::size_t end = i + 1;
        while (end < name.size() && !IsSpace(name[end])) ++end;
        // A dash followed by a space or the end of the name is passed over, so "a- b-key 2" gives
        // "key". Later dashes belong to the run: "a-b-c" gives "b-c".
        if (end > i + 1) return name.substr(i + 1, end - i - 1);
    }
    return {};
}

std::string LevelViewSprites::Wrap(const std::string& text) {
    std::u32string rest = Utf8::Decode(text);
    std::u32string out;
    // Cutting at 16 only above 18 avoids a last line of one or two characters: 18 stay on one
    // line, while 19 become 16 and 3.
    while (rest.size() > 18) {
        out += rest.substr(0, 16);
        rest = rest.substr(16);
        if (!rest.empty()) out += U'\n';
    }
    out += rest;
    return Utf8::Encode(out);
}

}  // namespace tx
