/*
 * Drives the speech box: sliding it in and out, and typing rich text one visible character at a
 * time. Start records the resting position that Show and Hide move to and from. SetDialogue runs a
 * tween over the number of visible characters, and RichPrefix turns each value into text whose
 * tags are closed. Movement tweens are targeted at the transform and the typing tween at the
 * label, so a new slide does not stop the typing.
 */
#include "level/view/DialogueRootScript.h"

#include <memory>
#include <vector>

#include "localisation/MLSController.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Tasks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SoleInstance.h"
#include "platform/scene/Transform.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenAsObservable.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "base/SoundIds.h"
#include "base/GameSounds.h"

namespace tx {

namespace {

// The tags the labels understand; anything else is text.
bool ReadTag(const std::string& text, std::size_t pos, std::size_t& end, std::string& name, bool& closing) {
    if (text[pos] != '<') return false;
    const std::size_t close = text.find('>', pos);
    if (close == std::string::npos) return false;
    std::string body = text.substr(pos + 1, close - pos - 1);
    closing = !body.empty() && body.front() == '/';
    if (closing) body.erase(0, 1);
    // Only the part before '=' is the name: "<color=#ff0000>" gives "color" and "</b>" gives "b"
    // with closing set. The outputs count only when the result is true, as name and closing may be
    // written before a tag is rejected.
    const std::size_t eq = body.find('=');
    name = body.substr(0, eq);
    if (name != "color" && name != "b" && name != "i" && name != "size") return false;
    if (closing && eq != std::string::npos) return false;
    end = close + 1;
    return true;
}

}  // namespace

DialogueRootScript::DialogueRootScript() = default;
DialogueRootScript::~DialogueRootScript() = default;

void DialogueRootScript::Reflect(TypeInfo<DialogueRootScript>& t) {
    t.Field("avatarImage", &DialogueRootScript::avatarImage);
    t.Field("dialogueContent", &DialogueRootScript::dialogueContent);
}

DialogueRootScript* DialogueRootScript::Instance() { return SoleInstance<DialogueRootScript>::Get(); }

// Cuts the text after count visible characters and closes what is still open, innermost first. For
// "<b>Hi</b>!" a count of 1 gives "<b>H</b>" and a count of 2 gives "<b>Hi</b>".
std::string DialogueRootScript::RichPrefix(const std::string& text, int count) {
    std::string out;
    std::vector<std::string> open;
    int shown = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = 0;
        std::string name;
        bool closing = false;
        if (ReadTag(text, pos, end, name, closing)) {
            // Once the count is reached, closing tags are still copied, but an opening tag ends
            // the prefix, as it would only enclose nothing.
            if (shown >= count && !closing) break;
            out.append(text, pos, end - pos);
            if (closing) {
                // A closing tag that does not match the innermost open one is copied but closes
                // nothing in the list.
                if (!open.empty() && open.back() == name) open.pop_back();
            } else {
                open.push_back(name);
            }
            pos = end;
            continue;
        }
        if (shown >= count) break;
        const std::size_t start = pos;
        Utf8::Next(text, pos);
        out.append(text, start, pos - start);
        ++shown;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

// Must count exactly as RichPrefix does, since the result is the typing tween's end value;
// "<b>Hi</b>!" counts 3.
int DialogueRootScript::VisibleLength(const std::string& text) {
    int n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = 0;
        std::string name;
        bool closing = false;
        if (ReadTag(text, pos, end, name, closing)) {
            pos = end;
            continue;
        }
        Utf8::Next(text, pos);
        ++n;
    }
    return n;
}

void DialogueRootScript::Start() {
    SoleInstance<DialogueRootScript>::Set(this);
    _canvasGroup = GetGameObject()->GetComponent<CanvasGroup>();
    // Has to be read before the first Show, which moves the box away from its resting place.
    startPos = GetTransform()->Position();
    GetGameObject()->SetActive(false);
}

void DialogueRootScript::OnDestroy() {
    doTextTween.Kill();
    StopAudio();
    SoleInstance<DialogueRootScript>::Clear(this);
    TemplateAsset::OnDestroy();
}

void DialogueRootScript::StopAudio() {
    AudioClip* clip = lastAudio.Get();
    lastAudio.Reset();
    if (!clip) return;
    GameSounds::Get().StopClip(clip);
}

Task<void> DialogueRootScript::Animate(Ref<DialogueRootScript> self, float alpha, Vector3 position, float scale,
                                       double seconds, Ease ease) {
    DialogueRootScript* box = self.Get();
    if (!box) co_return;
    Transform* tr = box->GetTransform();
    // Ends a slide still under way, so that a Hide during a Show does not pull against it. The
    // fade below is targeted at the transform too, so this catches it as well.
    Tweens::Kill(tr);
    Tween move = Tweens::Move(tr, position, seconds).SetEase(ease).SetTarget(tr);
    Tweens::Scale(tr, scale, seconds).SetEase(ease).SetTarget(tr);
    if (CanvasGroup* cg = box->_canvasGroup.Get()) {
        Ref<CanvasGroup> ref(cg);
        Tweens::To([ref] { return ref.Get() ? ref->Alpha() : 0.0f; },
                   [ref](float a) {
                       if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                   },
                   alpha, seconds)
            .SetTarget(tr);
    }
    // Move, scale and fade share one duration, so waiting for the move is enough.
    co_await TweenAsObservable::AsObservable(move);
}

Task<void> DialogueRootScript::Show(Sprite* avatar) {
    if (Image* image = avatarImage.Get()) image->SetSprite(avatar);
    if (Text* label = dialogueContent.Get()) label->SetText("");
    Transform* tr = GetTransform();
    // The box is put below its place, small and transparent before it is switched on, so it does
    // not appear at rest first.
    tr->SetPosition({startPos.x, startPos.y - kDropUnits, startPos.z});
    tr->SetLocalScale({kSmallScale, kSmallScale, kSmallScale});
    if (CanvasGroup* cg = _canvasGroup.Get()) cg->SetAlpha(0);
    GetGameObject()->SetActive(true);
    shown_ = true;
    GameSounds::Get().PlayEffectSound(SoundIds::PopUp);
    return Animate(Ref<DialogueRootScript>(this), 1, startPos, 1, kShowSeconds, Ease::OutBack);
}

// Leaves the object active; PlayLines switches it off once the slide-out is over.
Task<void> DialogueRootScript::Hide() {
    StopAudio();
    shown_ = false;
    return Animate(Ref<DialogueRootScript>(this), 0, {startPos.x, startPos.y - kDropUnits, startPos.z}, kSmallScale,
                   kHideSeconds, Ease::InBack);
}

void DialogueRootScript::SetDialogue(Sprite* avatar, AudioClip* audio, const std::string& text,
                                     std::function<void()> callback) {
    // Must come before lastAudio is overwritten, or the previous clip could no longer be found to
    // stop it.
    StopAudio();
    if (Image* image = avatarImage.Get()) image->SetSprite(avatar);
    lastAudio = audio;
    GameSounds::Get().PlayClip(audio);
    // Killing the old tween writes its full text into the label, so this has to precede the
    // clearing below.
    doTextTween.Kill();
    Text* label = dialogueContent.Get();
    // With no label there is nothing to type, and the callback runs at once so that a waiting
    // caller can go on.
    if (!label) {
        if (callback) callback();
        return;
    }
    label->SetText("");
    float speed = MLSController::DoTextSpeed();
    // Speed is in visible characters per second and divides the length below, so it must be above
    // zero. At a speed of 10, a line of 30 characters takes 3 seconds.
    if (speed <= 0) speed = kDefaultTextSpeed;
    const int length = VisibleLength(text);
    Ref<Text> ref(label);
    auto shown = std::make_shared<float>(0.0f);
    doTextTween = Tweens::To([shown] { return *shown; },
                             [ref, shown, text](float v) {
                                 *shown = v;
                                 // The cast drops the fraction: a value of 2.7 shows two
                                 // characters.
                                 if (Text* t = ref.Get()) t->SetText(RichPrefix(text, static_cast<int>(v)));
                             },
                             static_cast<float>(length), length / speed)
                      .SetEase(Ease::Linear)
                      .SetTarget(label)
                      .OnKill([ref, text] {
                          // This is what makes a skip show the whole line at once.
                          if (Text* t = ref.Get()) t->SetText(text);
                      })
                      .OnComplete([ref, text, callback] {
                          if (Text* t = ref.Get()) t->SetText(text);
                          // The callback hangs on completion and not on the kill handler, which is
                          // why PlayLines also watches Typing.
                          if (callback) callback();
                      });
}

// Cuts only the typing short; a clip that is playing goes on. Does nothing when no line is being
// typed.
void DialogueRootScript::SkipDialogue() {
    if (doTextTween.IsActive()) doTextTween.Kill();
}

}  // namespace tx
