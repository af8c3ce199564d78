/*
 * Takes a cell from its clip key to a playable recording. SetCell fills the label and starts the
 * load; however that load ends, Loaded marks the cell ready, and from then on Play either sounds
 * the clip or logs that there is none. The image, label, clip and controller are held as Refs and
 * tested at each use, so a part that is missing is skipped.
 */
#include "minigames/lyricslink/LyricsLinkCell.h"

#include "base/GameSounds.h"
#include "minigames/lyricslink/LyricsLinkGameController.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tx {

void LyricsLinkCell::Awake() {
    image_ = Ref<Image>(GetComponent<Image>());
    label_ = Ref<Text>(GetGameObject()->GetComponentInChildren<Text>(true));
}

// The sound stops first, while the clip is still held; then the subscription goes, so that no load
// result reaches a cell on its way out.
void LyricsLinkCell::OnDestroy() {
    if (AudioClip* clip = clip_.Get()) GameSounds::Get().StopClip(clip);
    loading_.Dispose();
    // While the engine shuts down the asset system lets everything go by itself.
    if (Engine* engine = Engine::TryCurrent(); engine && !engine->ShuttingDown()) load_.ReleaseClip();
}

LyricsLinkGameController* LyricsLinkCell::Controller() const { return controller_.Get(); }
AudioClip* LyricsLinkCell::Clip() const { return clip_.Get(); }
Text* LyricsLinkCell::Label() const { return label_.Get(); }

double LyricsLinkCell::ClipSeconds(double otherwise) const {
    const AudioClip* clip = clip_.Get();
    return clip ? clip->Length() : otherwise;
}

void LyricsLinkCell::SetTint(Color color) {
    if (Image* image = image_.Get()) image->SetColor(color);
}

Color LyricsLinkCell::Tint() const {
    const Image* image = image_.Get();
    return image ? image->GetColor() : Color::White();
}

void LyricsLinkCell::SetCell(const std::string& clipKey, LyricsLinkGameController* controller) {
    controller_ = Ref<LyricsLinkGameController>(controller);
    fragment_ = LyricsFragment::Of(clipKey);
    if (Text* label = label_.Get()) label->SetText(fragment_.text);
    SetTint(Color::White());
    GetGameObject()->SetActive(true);

    // A second SetCell starts over: the old subscription is dropped before its load is given back,
    // so a late result for the former key cannot mark the cell ready for the new one.
    loading_.Dispose();
    load_.ReleaseClip();
    clip_.Reset();
    ready_ = false;
    load_.key = clipKey;
    // The callbacks hold a Ref and not `this`, because the load may end after the cell is gone.
    Ref<LyricsLinkCell> self(this);
    loading_ = load_.LoadClip().Subscribe(
        [self](AudioClip* clip) {
            if (LyricsLinkCell* cell = self.Get()) cell->Loaded(clip);
        },
        [self](std::exception_ptr) {
            // A failed load also makes the cell ready, without a clip, so its fragment can still
            // be linked in silence.
            if (LyricsLinkCell* cell = self.Get()) cell->Loaded(nullptr);
        });
}

void LyricsLinkCell::Loaded(AudioClip* clip) {
    // Only the first result after a SetCell counts; SetCell clears the flag again.
    if (ready_) return;
    ready_ = true;
    clip_ = Ref<AudioClip>(clip);
    if (!clip)
        Log::Error(std::string("LyricsLinkGame: the recording \"") + fragment_.key + "\" of the " + Side() +
                   " cell \"" + GetTransform()->Path() + "\" did not load; the cell plays nothing");
}

void LyricsLinkCell::Play(const std::string& more) {
    AudioClip* clip = clip_.Get();
    if (!clip) {
        Log::Info(std::string("LyricsLinkGame: ") + Side() + " \"" + fragment_.text + "\" has no recording (\"" +
                  fragment_.key + "\" did not load)" + more);
        return;
    }
    Log::Info(std::string("LyricsLinkGame: ") + Side() + " \"" + fragment_.text + "\" plays \"" + fragment_.key + "\"" +
              more);
    GameSounds::Get().PlayClip(clip);
}

void LyricsLinkCell::Stop() {
    if (AudioClip* clip = clip_.Get()) GameSounds::Get().StopClip(clip);
}

}  // namespace tx
