#pragma once
// Plays a TimelineAsset in game time.
//
// Timing: Play() evaluates the time line at time 0 at once (activations switch, animation
// poses and markers at 0 are applied); from the next frame on every Update advances it by the
// frame's game time. On the frame on which the time reaches Duration() the end is evaluated
// (spans and clips reaching the end count as still running on that frame), every activation
// track's post-playback state is applied, the play ends and the stopped notice goes out:
// Stopped() sends one value, then the stopped listeners run. Time() reads 0 again afterwards.
// A looping timeline wraps (markers and focus clips of the new round fire again) and never
// stops by itself. Stop() ends a play early: post-playback states, then the stopped notice.
// Play() during a play starts it again from the start, without a stopped notice.
// While the component or its object is off the play pauses.
// Destroying the player's object ends the play: no notice is sent and no listener runs.
// Bound objects that are destroyed meanwhile are skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/TimelineAsset.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"

namespace tx {

class Transform;

// A focus clip started: `bound` moves towards `target` (either may be empty).
struct FocusEvent {
    Ref<Transform> bound;
    Ref<Transform> target;
};

class TimelinePlayer : public Component {
public:
    TimelineAsset timeline;
    bool playOnAwake = false;  // plays when first enabled
    static void Reflect(TypeInfo<TimelinePlayer>& t);

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Duration() const { return timeline.Duration(); }
    double Time() const { return time_; }

    // One value each time a play ends (its end reached, or Stop).
    Observable<Unit> Stopped() const { return stopped_.AsObservable(); }
    // The name of each marker the play passes.
    Observable<std::string> Signals() const { return signals_.AsObservable(); }
    // Each focus clip as it starts.
    Observable<FocusEvent> FocusStarted() const { return focusStarted_.AsObservable(); }

    // Runs `callback` when a play ends, for as long as `owner` lives (null: for as long as the
    // player lives). Returns an id for RemoveStoppedListener.
    using ListenerId = std::uint64_t;
    ListenerId AddStoppedListener(Object* owner, std::function<void()> callback);
    // Runs `callback` when the play passes a marker named `name`, for as long as `owner` lives.
    ListenerId AddSignalListener(Object* owner, std::string name, std::function<void()> callback);
    void RemoveListener(ListenerId id);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Listener {
        ListenerId id;
        Ref<Object> owner;
        bool bound;
        std::string signal;  // empty: a stopped listener
        std::function<void()> callback;
    };
    struct FocusState {
        bool started = false;
        bool finished = false;
        Vector3 from{};
    };

    void Prepare();
    void ResetRound();
    // Applies the time line at time_, passing markers after `from` (exclusive; < 0 takes in 0).
    // Returns false when a handler ended or restarted the play.
    bool EvaluateAt(double from, bool atEnd);
    void ApplyPostPlayback();
    void Finish();
    void RunListeners(const std::string& signal);
    std::string Where() const;

    std::vector<std::string> reported_;
    bool playing_ = false;
    bool autoPlayed_ = false;
    double time_ = 0;
    std::uint64_t playFrame_ = 0;
    std::uint64_t playSerial_ = 0;
    ListenerId nextListener_ = 1;
    std::vector<bool> initialActive_;
    std::vector<std::vector<FocusState>> focusStates_;
    std::vector<Listener> listeners_;
    Subject<Unit> stopped_;
    Subject<std::string> signals_;
    Subject<FocusEvent> focusStarted_;
};

}  // namespace tx
