#pragma once
// A speech box: an avatar and a line of text that types itself out (MLSController's typing
// speed, 8 characters a second unless changed), with an optional voice clip; it slides in from
// below and out again. SkipDialogue shows the whole line at once without the line's callback.
#include <functional>
#include <string>

#include "platform/content/TypeInfo.h"
#include "platform/core/Vector3.h"
#include "platform/rx/Task.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "scenes/TemplateAsset.h"

namespace tx {

class AudioClip;
class CanvasGroup;
class Image;
class Sprite;
class Text;

class DialogueRootScript : public TemplateAsset {
public:
    static constexpr float kDropUnits = 10;
    static constexpr float kSmallScale = 0.85f;
    static constexpr double kShowSeconds = 0.5;
    static constexpr double kHideSeconds = 0.4;
    static constexpr float kDefaultTextSpeed = 8;

    DialogueRootScript();
    ~DialogueRootScript() override;

    Ref<Image> avatarImage;
    Ref<Text> dialogueContent;

    static void Reflect(TypeInfo<DialogueRootScript>& t);

    static DialogueRootScript* Instance();

    Task<void> Show(Sprite* avatar);
    Task<void> Hide();
    void SetDialogue(Sprite* avatar, AudioClip* audio, const std::string& text, std::function<void()> callback);
    void SkipDialogue();
    // A line is typing itself out.
    bool Typing() const { return doTextTween.IsActive(); }
    // Shown and not hidden since (a hidden box stays switched on, transparent).
    bool Shown() const { return shown_; }

    // The first `count` visible characters of the rich text `text`, its tags kept and closed.
    static std::string RichPrefix(const std::string& text, int count);
    // The number of visible characters of the rich text `text`.
    static int VisibleLength(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Task<void> Animate(Ref<DialogueRootScript> self, float alpha, Vector3 position, float scale, double seconds,
                              Ease ease);
    void StopAudio();

    Ref<CanvasGroup> _canvasGroup;
    Vector3 startPos;
    Tween doTextTween;
    Ref<AudioClip> lastAudio;
    bool shown_ = false;
};

}  // namespace tx
