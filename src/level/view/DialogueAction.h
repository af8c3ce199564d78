#pragma once
// Plays lines in the speech box (DialogueRootScript) from a node: the box slides in with the
// avatar, every line types itself out and stays for holdSeconds, then (with hide) the box slides
// out and is switched off; the action finishes then. A line skipped (Dialogue.Skip) counts as typed. Without a
// speech box in the loaded scenes a warning is logged and the action finishes at once.
//
// Content: "avatar" (an object whose SpriteRenderer or Image picture is the avatar; empty: the
// box's own picture), "lines" (text identifiers, [{"ID": "..."}]), "holdSeconds" (1.5),
// "hide" (true), "StartDelay".
#include <vector>

#include "localisation/MLSID.h"
#include "nodes/NodeCompleteAction.h"
#include "platform/scene/GameObject.h"

namespace tx {

class Sprite;

class DialogueAction : public NodeCompleteAction {
public:
    Ref<GameObject> avatar;
    std::vector<MLSID> lines;
    float holdSeconds = 1.5f;
    bool hide = true;

    static void Reflect(TypeInfo<DialogueAction>& t);

protected:
    void OnComplete() override;

private:
    Sprite* AvatarSprite() const;
};

}  // namespace tx
