#pragma once
// The engine service that runs every tween and sequence (Engine::Service<TweenManager>()).
// Game code uses the Tweens facade and the Tween/Sequence handles; this class holds the pool.
//
// Frame timing. The manager advances tweens in the engine's Tweens phase (after Timers, before
// LateUpdate), in creation order. A tween created during frame N (in any phase, also inside a
// tween callback) is first advanced in frame N + 1's Tweens phase; one created between frames
// is first advanced in the next frame. Each advance adds that frame's delta time (game or real)
// to the tween: first to its delay, then — with whatever is left over — to its playing time.
// So with a fixed dt, a tween of delay d and duration D reaches its end value, and fires
// OnComplete, on the ceil((d + D) / dt)-th Tweens phase after its creation (e.g. d = 0.1,
// D = 0.3, dt = 0.1: the 4th), within a tolerance of a microsecond for rounding. The start value is
// read on the advance that finishes the delay (the first advance when there is none). A frame
// of time scale 0 does not move game-time tweens.
//
// Callbacks run inside the Tweens phase (or inside the control call that caused them). They may
// create, kill, complete, restart or pause any tween, themselves included: tweens created there
// wait for the next frame, and a tween whose state a callback changed stops its current step.
// Killed tweens free their slot at the start of the next Tweens phase; their callbacks are
// released then.
//
// Everything here runs on the main loop only.
//
// Targets. A tween with a target (SetTarget, or the transform shortcuts) is killed, firing
// OnKill, when that scene object or component is destroyed at the end of a frame (the setter
// is never called afterwards), and also when its target no longer resolves before a step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tx {

class Engine;
class Transform;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's manager, or null when none was created (or it is gone).
    static TweenManager* Active();
    // The current engine's manager, created on first use; null without an engine or during shutdown.
    static TweenManager* Get();

    // Top-level tweens and sequences only (their nested tweens follow them), except where said.
    int Kill(const Object* target, bool complete);  // nested tweens of the target too
    int KillById(std::string_view id, bool complete);
    int KillAll(bool complete);
    int PauseAll();
    int PlayAll();
    // Pauses the playing top-level tweens whose target (or transform) lies under `root`, the
    // root itself included, and returns them: the pause of one part of the scene (PauseScope).
    std::vector<Tween> PauseUnder(const Transform* root);
    bool IsTweening(const Object* target) const;  // a live, unfinished tween (nested too), paused or not
    int TotalPlaying() const;
    int TotalActive() const;

private:
    friend class Tween;
    friend class Sequence;
    friend class Tweens;

    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    enum class Kind : std::uint8_t { Float, Vector2, Vector3, Color, Sequence };
    // How the value reaches the property: the caller's getter/setter, or a transform directly.
    enum class Binding : std::uint8_t {
        Functions,
        Position,
        LocalPosition,
        LocalScale,
        LocalEuler,
        PositionAxis,
        LocalPositionAxis
    };
    enum class FromMode : std::uint8_t { None, FromEnd, FromValue };

    struct Values {
        float v[4] = {0, 0, 0, 0};
    };
    template <class T>
    struct Access {
        std::function<T()> get;
        std::function<void(T)> set;
    };
    using Accessors = std::variant<std::monostate, Access<float>, Access<Vector2>, Access<Vector3>, Access<Color>>;

    struct Child {
        std::uint32_t slot = kNoSlot;  // kNoSlot: a callback entry
        std::uint64_t serial = 0;
        double at = 0;
        Tween::Callback callback;
    };

    struct Record {
        // Read on every step, kept together at the front.
        std::uint64_t serial = 0;  // 0: free slot
        std::uint64_t createdFrame = 0;
        std::uint32_t parent = kNoSlot;  // owning sequence
        std::uint32_t version = 0;       // bumped by every jump, direction change and kill
        double delay = 0, delayElapsed = 0, duration = 0, position = 0;
        double inverseDuration = 0;  // tweens: 1 / duration (0 for no duration)
        int loops = 1, completedLoops = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        Kind kind = Kind::Float;
        Binding binding = Binding::Functions;
        FromMode from = FromMode::None;
        std::uint8_t axis = 0;
        bool playing = true, backwards = false, started = false, complete = false, killed = false;
        bool autoKill = true, relative = false, ignoreTimeScale = false, seqFresh = false, seqRewindPending = false;
        int targetInstance = 0;
        Values start, change;
        Ref<Transform> transform;
        Ref<Object> target;
        Accessors access;
        Tween::Callback onUpdate;
        // Read when starting, ending, or being edited.
        Values end, endArg;
        std::string id;
        Tween::Callback onStart, onStepComplete, onComplete, onKill, onRewind;
        std::vector<Child> children;  // sequences
        double seqTime = 0, seqLastStart = 0;
    };
    using CallbackField = Tween::Callback Record::*;

    struct TargetEntry {
        Ref<Object> ref;
        Object::DestroyCallbackId callbackId = 0;
        std::vector<std::pair<std::uint32_t, std::uint64_t>> tweens;
    };

    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    // Pool.
    Record& At(std::uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    const Record& At(std::uint32_t slot) const { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    Record* Find(std::uint32_t slot, std::uint64_t serial);  // live record of a handle, or null
    const Record* Find(std::uint32_t slot, std::uint64_t serial) const;
    std::uint32_t Allocate(Kind kind);
    void ReleasePending();
    void CompactOrder();

    // Creation (used by the Tweens facade).
    Tween NewTween(Kind kind, Binding binding, Accessors access, Values end, double duration);
    tx::Sequence NewSequence();
    Tween NewTransformTween(const char* what, Transform* transform, Binding binding, int axis, Vector3 end,
                            double duration);

    // The frame step.
    void Update();
    void Advance(std::uint32_t slot, double dt);

    // Core operations on a slot.
    bool Startup(std::uint32_t slot);
    bool MoveTo(std::uint32_t slot, double to);
    bool JumpToStart(std::uint32_t slot);
    bool ApplyAt(std::uint32_t slot, int loop, double loopPos);
    bool SequenceGoto(std::uint32_t slot, double to);
    void ChildGoto(std::uint32_t slot, double total);
    void RewindChildren(std::uint32_t slot);
    bool ReadCurrent(std::uint32_t slot, Values& out);
    bool WriteValue(std::uint32_t slot, const Values& value);
    bool Fire(std::uint32_t slot, CallbackField field);
    bool Same(std::uint32_t slot, std::uint64_t serial, std::uint32_t version) const;

    void DoPlay(std::uint32_t slot);
    void DoPause(std::uint32_t slot);
    void DoRestart(std::uint32_t slot, bool includeDelay, bool play);
    void DoPlayForward(std::uint32_t slot);
    void DoPlayBackwards(std::uint32_t slot);
    void DoComplete(std::uint32_t slot);
    void DoKill(std::uint32_t slot, bool complete);
    void KillNow(std::uint32_t slot);
    void DoGoto(std::uint32_t slot, double time, bool andPlay);
    void DoFrom(std::uint32_t slot, FromMode mode, const Values* start, Kind valueKind);
    void DoSetRelative(std::uint32_t slot, bool relative);
    void DoSetTarget(std::uint32_t slot, Object* target);
    void DetachTarget(std::uint32_t slot);
    void OnTargetDestroyed(int instanceId);
    bool AddToSequence(std::uint32_t seqSlot, const Tween& tween, double at, bool prepend, const char* what);
    bool SequenceEditable(std::uint32_t seqSlot, const char* what);
    bool IsTopLevelControllable(std::uint32_t slot, const char* what);
    double FullDuration(const Record& r) const;
    double Span(const Record& r) const { return r.delay + FullDuration(r); }
    bool TopPlaying(const Record& r) const;

    Engine& engine_;
    std::uint64_t managerSerial_;
    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingRelease_, releaseBatch_;
    std::vector<Record> graveyard_;     // released records, kept while their callbacks are destroyed
    std::vector<std::uint32_t> order_;  // top-level records in creation order (may hold stale slots)
    bool orderDirty_ = false;
    std::unordered_map<int, TargetEntry> targets_;
};

}  // namespace tx
