/*
 * Plays a list of lines in the speech box as one node action. OnComplete gathers the picture and
 * the texts, then starts PlayLines, which shows the box, types line after line and may hide it
 * again. FinishActing is set on each way out, including a missing box, so that the action still
 * ends.
 */
#include "level/view/DialogueAction.h"

#include <exception>
#include <memory>
#include <string>

#include "level/view/DialogueRootScript.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/rx/Tasks.h"
#include "platform/ui/Image.h"

namespace tx {
namespace {

// Box and action may be destroyed during any wait, so both come as Refs and are looked up again
// after it. The texts are passed by value because the coroutine outlives OnComplete.
Task<void> PlayLines(Ref<DialogueAction> action, Ref<DialogueRootScript> box, Sprite* avatarSprite,
                     std::vector<std::string> texts, float hold, bool hide) {
    Ref<Sprite> avatar(avatarSprite);
    if (DialogueRootScript* b = box.Get()) co_await b->Show(avatar.Get());
    for (const std::string& text : texts) {
        DialogueRootScript* b = box.Get();
        if (!b) break;
        auto typed = std::make_shared<bool>(false);
        b->SetDialogue(avatar.Get(), nullptr, text, [typed] { *typed = true; });
        {
            // The flag covers a line typed to its end. Typing turning false covers one cut short
            // by a skip, and a vanished box ends the wait as well.
            Observable<Unit> until = Tasks::WaitUntil([typed, box] {
                const DialogueRootScript* live = box.Get();
                return *typed || !live || !live->Typing();
            });
            co_await until;
        }
        if (hold > 0) co_await Tasks::Delay(hold);
    }
    // Hide clears the shown state at once, so finding it set after the slide-out means the box was
    // shown again meanwhile and has to stay on.
    if (DialogueRootScript* b = box.Get(); b && hide) {
        co_await b->Hide();
        // Left on, the transparent box would still take the taps on its skip button.
        if (DialogueRootScript* left = box.Get(); left && !left->Shown()) left->GetGameObject()->SetActive(false);
    }
    if (DialogueAction* a = action.Get()) a->FinishActing = true;
}

}  // namespace

void DialogueAction::Reflect(TypeInfo<DialogueAction>& t) {
    t.Field("avatar", &DialogueAction::avatar);
    t.Field("lines", &DialogueAction::lines);
    t.Field("holdSeconds", &DialogueAction::holdSeconds);
    t.Field("hide", &DialogueAction::hide);
}

Sprite* DialogueAction::AvatarSprite() const {
    if (GameObject* object = avatar.Get()) {
        if (const SpriteRenderer* r = object->GetComponent<SpriteRenderer>()) return r->GetSprite();
        if (const Image* i = object->GetComponent<Image>()) return i->GetSprite();
    }
    // Show replaces the box's picture with whatever it is given, so the current one is handed back
    // to keep it.
    DialogueRootScript* box = DialogueRootScript::Instance();
    const Image* own = box ? box->avatarImage.Get() : nullptr;
    return own ? own->GetSprite() : nullptr;
}

void DialogueAction::OnComplete() {
    DialogueRootScript* box = DialogueRootScript::Instance();
    if (!box) {
        Log::Warning("DialogueAction on \"" + GetGameObject()->Name() + "\": no speech box in the loaded scenes");
        FinishActing = true;
        return;
    }
    // Texts are resolved before playing starts; a later language change does not reach these
    // lines.
    std::vector<std::string> texts;
    for (const MLSID& line : lines) texts.push_back(line.ToLocalizeString());
    Tasks::Start(this, PlayLines(Ref<DialogueAction>(this), Ref<DialogueRootScript>(box), AvatarSprite(),
                                 std::move(texts), holdSeconds, hide));
}

}  // namespace tx
