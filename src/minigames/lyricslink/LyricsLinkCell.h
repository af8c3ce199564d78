#pragma once
// What the two cells of a lyrics link game share: a fragment on an image (the cell's own
// object) with a text label below it, backed by a recording.
//
// SetCell gives the cell its fragment: the controller, the clip's key, the pair number and the
// text read from the clip's name (LyricsFragment), the label shows the text, the picture is
// white and the cell is switched on; the recording starts to load. The cell is ready once that
// load has ended: with its clip, or without it (logged; it plays nothing). A tap (LeftCell,
// RightCell) goes to the controller; cells that are not ready take none. Play and Stop play the
// recording as an effect sound and log each start with the clip's key. A cell that goes stops
// its recording and gives its load back.
#include <cstdint>
#include <optional>
#include <string>

#include "minigames/lyricslink/LyricsLinkFragments.h"
#include "platform/core/Color.h"
#include "platform/input/PointerClickHandler.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "scenes/RemoteAudioClip.h"

namespace tx {

class AudioClip;
class Image;
class LyricsLinkGameController;
class Text;

class LyricsLinkCell : public Component, public PointerClickHandler {
public:
    void SetCell(const std::string& clipKey, LyricsLinkGameController* controller);

    LyricsLinkGameController* Controller() const;
    // The recording (null until it has loaded, or when it did not).
    AudioClip* Clip() const;
    const std::string& ClipKey() const { return fragment_.key; }
    std::optional<std::int32_t> Index() const { return fragment_.pair; }
    const std::string& FragmentText() const { return fragment_.text; }
    bool Ready() const { return ready_; }
    // The recording's length in seconds; `otherwise` without a recording.
    double ClipSeconds(double otherwise) const;

    void SetTint(Color color);
    Color Tint() const;
    Text* Label() const;

    // The recording as an effect sound; the log line names the cell and the clip's key, then `more`.
    void Play(const std::string& more = {});
    void Stop();

    // "left" or "right", for the log.
    virtual const char* Side() const = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Loaded(AudioClip* clip);

    Ref<LyricsLinkGameController> controller_;
    Ref<Image> image_;
    Ref<Text> label_;
    LyricsFragment fragment_;
    RemoteAudioClip load_;
    Ref<AudioClip> clip_;
    Disposable loading_;
    bool ready_ = false;
};

}  // namespace tx
