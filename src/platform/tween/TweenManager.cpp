/*
 * Steps tweens and sequences once per frame, using pooled records addressed by slot and serial.
 * Update walks the order list, Advance turns frame time into a position behind the delay, MoveTo
 * works out loops and completion, and ApplyAt eases and writes the value or, for a sequence, hands
 * the time to its children through SequenceGoto. Callbacks may run in the middle of a step, so the
 * step methods remember a record's serial and version and give up when Same no longer holds. A
 * kill just marks the record; ReleasePending recycles its slot at the start of a later Update.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tx {
namespace {

// Rounding tolerance of the time line: sums of frame times land a hair short of a delay, loop
// or end that they reach exactly.
constexpr double kEps = 1e-6;
// Loop ends a single step handles one by one (callbacks, sequence passes); the rest are skipped.
constexpr int kMaxLoopsPerStep = 64;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TweenManager* g_active = nullptr;
std::uint64_t g_nextSerial = 1;  // tween serials are unique in the process, so an old handle never matches a new tween
// Lets a destroy callback registered by an earlier manager notice that Active() now returns a
// different one.
std::uint64_t g_nextManagerSerial = 1;

// Signed turn from one angle to another, at most 180 degrees either way. From 350 to 10 the
// remainder is -340, which becomes +20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

void SetAxis(Vector3& v, int axis, float value) {
    if (axis == 0)
        v.x = value;
    else if (axis == 1)
        v.y = value;
    else
        v.z = value;
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine), managerSerial_(g_nextManagerSerial++) {
    g_active = this;
    engine.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    // Cleared first, so a destroy callback that runs from here on finds no manager and returns.
    g_active = nullptr;
    // Objects that outlive the manager must not call back into it.
    for (auto& [id, entry] : targets_)
        if (Object* object = entry.ref.Get()) object->RemoveDestroyCallback(entry.callbackId);
    targets_.clear();
    // The records and their callbacks go with the pool, without firing anything.
}

TweenManager* TweenManager::Active() { return g_active; }

// Returns null when there is no engine or the engine is shutting down, so callers must check the
// result.
TweenManager* TweenManager::Get() {
    if (g_active) return g_active;
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine->ShuttingDown()) return nullptr;
    return &engine->Service<TweenManager>();
}

// ---------------------------------------------------------------------------------------------
// Pool

TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint64_t serial) {
    // Serial 0 marks a free record, and the chunk test keeps a slot from indexing past the pool. A
    // killed record counts as gone although its slot is not recycled yet.
    if (serial == 0 || (slot >> kChunkBits) >= chunks_.size()) return nullptr;
    Record& r = At(slot);
    return r.serial == serial && !r.killed ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint64_t serial) const {
    if (serial == 0 || (slot >> kChunkBits) >= chunks_.size()) return nullptr;
    const Record& r = At(slot);
    return r.serial == serial && !r.killed ? &r : nullptr;
}

// Takes a free slot, adding a whole chunk when none is left. Chunks are separate arrays, so a
// Record& stays valid while chunks_ grows; methods that hold one across callbacks depend on this.
std::uint32_t TweenManager::Allocate(Kind kind) {
    if (free_.empty()) {
        const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
        chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
        // Pushed in descending order, so that back() hands out the lowest slot of the new chunk
        // first.
        for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
    }
    const std::uint32_t slot = free_.back();
    free_.pop_back();
    Record& r = At(slot);
    r.serial = g_nextSerial++;
    r.kind = kind;
    r.createdFrame = engine_.FrameCount();
    order_.push_back(slot);
    return slot;
}

// Drops freed and killed slots and those that moved into a sequence; the others keep their
// relative order. It shifts entries, so it must not run while order_ is being walked.
void TweenManager::CompactOrder() {
    std::erase_if(order_, [this](std::uint32_t slot) {
        const Record& r = At(slot);
        return r.serial == 0 || r.killed || r.parent != kNoSlot;
    });
    orderDirty_ = false;
}

// Recycling waits for Update instead of happening in KillNow, because code further up the stack
// may still hold a reference to the record that a callback just killed. After eight rounds the
// remainder waits for the next frame.
void TweenManager::ReleasePending() {
    // Destroying a callback may run code that kills more tweens; those go in the next round.
    for (int round = 0; !pendingRelease_.empty() && round < 8; ++round) {
        CompactOrder();  // no stale entry may stay in the order once its slot can be reused
        releaseBatch_.clear();
        releaseBatch_.swap(pendingRelease_);
        for (std::uint32_t slot : releaseBatch_) {
            // Must come before the record is cleared: DetachTarget finds the list entry by the
            // record's target id and serial.
            DetachTarget(slot);
            // The callbacks are parked here and destroyed after the loop, when the batch is
            // finished and the slots are free. Code run by their destructors therefore meets no
            // half-recycled record.
            graveyard_.push_back(std::move(At(slot)));
            At(slot) = Record{};
            free_.push_back(slot);
        }
        graveyard_.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Creation

Tween TweenManager::NewTween(Kind kind, Binding binding, Accessors access, Values end, double duration) {
    const std::uint32_t slot = Allocate(kind);
    Record& r = At(slot);
    r.binding = binding;
    r.access = std::move(access);
    // endArg keeps what the caller asked for; end is the resolved value, which Startup or DoFrom
    // may replace.
    r.endArg = end;
    r.end = end;
    // The negated comparison also catches NaN, which a plain duration < 0 would let through.
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Warning("Tween: duration " + std::to_string(duration) + " is not a finite time ≥ 0; using 0");
        duration = 0;
    }
    r.duration = duration;
    // The zero inverse is not used: with a duration of 0, ApplyAt takes the loopPos >= duration
    // branch before it would multiply.
    r.inverseDuration = duration > 0 ? 1.0 / duration : 0;
    return Tween(slot, r.serial);
}

tx::Sequence TweenManager::NewSequence() {
    const std::uint32_t slot = Allocate(Kind::Sequence);
    Record& r = At(slot);
    r.ease = Ease::Linear;
    return tx::Sequence(slot, r.serial);
}

// Makes a tween that reads and writes through the transform itself, so it needs no accessor
// functions. A null transform gives an empty handle.
Tween TweenManager::NewTransformTween(const char* what, Transform* transform, Binding binding, int axis, Vector3 end,
                                      double duration) {
    if (!transform) {
        Log::Warning(std::string("Tweens::") + what + ": no transform given; nothing was made");
        return {};
    }
    // An axis tween is a single float whose end value travels in end.x whichever axis it drives;
    // r.axis picks the component when reading and writing.
    const bool single = binding == Binding::PositionAxis || binding == Binding::LocalPositionAxis;
    Tween tween = NewTween(single ? Kind::Float : Kind::Vector3, binding, {}, {{end.x, end.y, end.z, 0}}, duration);
    Record& r = At(tween.slot_);
    r.axis = static_cast<std::uint8_t>(axis);
    r.transform = Ref<Transform>(transform);
    // Registers the transform as target, so that its destruction kills the tween through
    // OnTargetDestroyed.
    DoSetTarget(tween.slot_, transform);
    return tween;
}

// ---------------------------------------------------------------------------------------------
// Frame step

void TweenManager::Update() {
    ReleasePending();
    const std::uint64_t frame = engine_.FrameCount();
    const double gameDt = engine_.DeltaTime();
    const double realDt = engine_.UnscaledDeltaTime();
    // Tweens created during this loop are appended and wait for the next frame.
    const std::size_t count = order_.size();
    // Walked by index, because a callback that creates tweens can reallocate order_ and invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = order_[i];
        const Record& r = At(slot);
        // A tween made earlier in this frame waits as well, as this frame's time began before it
        // existed. Tweens with a parent are moved by their sequence, and stepping them here too
        // would advance them twice.
        if (!r.playing || r.killed || r.serial == 0 || r.parent != kNoSlot || r.createdFrame == frame) continue;
        const double dt = r.ignoreTimeScale ? realDt : gameDt;
        // With a time scale of 0, tweens on game time are not stepped, so their onUpdate does not
        // fire either.
        if (dt > 0) Advance(slot, dt);
    }
    if (orderDirty_) CompactOrder();
}

void TweenManager::Advance(std::uint32_t slot, double dt) {
    Record& r = At(slot);
    if (r.backwards) {
        // Running backwards counts the position down over all loops and ignores the delay.
        const double to = r.position - dt;
        if (to > kEps) {
            MoveTo(slot, to);
            return;
        }
        // Reached the start.
        const std::uint64_t serial = r.serial;
        const std::uint32_t version = r.version;
        if (!JumpToStart(slot) || !Same(slot, serial, version)) return;
        // Set before the callbacks, so that a callback which starts the tween again is not
        // overruled.
        r.playing = false;
        if (!Fire(slot, &Record::onUpdate)) return;
        Fire(slot, &Record::onRewind);
        return;
    }
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay - kEps) return;
        // Only the time left over after the delay moves the tween. With a delay of 0.5, 0.48
        // elapsed and a step of 0.03, the position advances by 0.01.
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
    }
    // Startup waits for the end of the delay, so the start value is the one the target has then,
    // not the one it had at creation.
    if (!r.started && !Startup(slot)) return;
    MoveTo(slot, r.position + dt);
}

// ---------------------------------------------------------------------------------------------
// Core operations

bool TweenManager::Same(std::uint32_t slot, std::uint64_t serial, std::uint32_t version) const {
    // The serial exposes a slot reused by another tween. The version exposes a restart, jump,
    // completion or change of direction requested from a callback. A pause does not raise the
    // version, so the current step still finishes.
    const Record& r = At(slot);
    return r.serial == serial && r.version == version && !r.killed;
}

// Runs one callback and reports whether the caller may go on. After false the caller must return
// without touching the record, because the tween was killed or steered elsewhere in the meantime.
bool TweenManager::Fire(std::uint32_t slot, CallbackField field) {
    Record& r = At(slot);
    if (!(r.*field)) return !r.killed;  // nothing to run: nothing can have changed
    const std::uint64_t serial = r.serial;
    const std::uint32_t version = r.version;
    {
        // Moved out while it runs: the callback may replace itself or kill its tween.
        Tween::Callback callback = std::move(r.*field);
        r.*field = nullptr;
        callback();
        Record& after = At(slot);
        // Put back only if the slot still holds the same tween and the field is still empty, so a
        // replacement set from inside the callback wins.
        if (after.serial == serial && !(after.*field)) after.*field = std::move(callback);
    }
    return Same(slot, serial, version);
}

// Length of all loops without the delay: 3 loops of 2 seconds give 6. A negative loop count means
// endless, and the infinite result passes through std::min as no limit.
double TweenManager::FullDuration(const Record& r) const { return r.loops < 0 ? kInfinity : r.duration * r.loops; }

// A tween inside a sequence moves with it, so the flags of the outermost parent decide and the
// tween's own are not consulted.
bool TweenManager::TopPlaying(const Record& r) const {
    const Record* top = &r;
    while (top->parent != kNoSlot) top = &At(top->parent);
    return top->playing && !top->killed && !top->complete;
}

// Fixes start, end and change before the first value is written. JumpToStart leaves the started
// flag set, so a restart reuses these values instead of reading the target again.
bool TweenManager::Startup(std::uint32_t slot) {
    Record& r = At(slot);
    r.started = true;
    if (r.kind == Kind::Sequence) {
        r.seqTime = 0;
        r.seqFresh = true;
    } else {
        const std::uint64_t serial = r.serial;
        const std::uint32_t version = r.version;
        // With a From mode the start was already set by DoFrom, and reading the target now would
        // overwrite it.
        if (r.from == FromMode::None && (!ReadCurrent(slot, r.start) || !Same(slot, serial, version))) return false;
        // In FromEnd mode, DoFrom stored the target's current value in end and derived start from
        // endArg; computing end from endArg here would lose the value to return to.
        if (r.from != FromMode::FromEnd)
            for (int i = 0; i < 4; ++i) r.end.v[i] = r.relative ? r.start.v[i] + r.endArg.v[i] : r.endArg.v[i];
        // From 350 to 10 the end becomes 370 and the change +20, so the rotation does not swing
        // back by 340. Relative rotations keep their full amount, for example +720 for two turns.
        if (r.binding == Binding::LocalEuler && !r.relative)  // the short way round
            for (int i = 0; i < 3; ++i) r.end.v[i] = r.start.v[i] + DeltaAngle(r.start.v[i], r.end.v[i]);
        for (int i = 0; i < 4; ++i) r.change.v[i] = r.end.v[i] - r.start.v[i];
    }
    return Fire(slot, &Record::onStart);
}

// Returns false after killing the tween when its target or transform no longer exists, so callers
// must stop then.
bool TweenManager::ReadCurrent(std::uint32_t slot, Values& out) {
    Record& r = At(slot);
    if (r.binding == Binding::Functions) {
        // A targetInstance of 0 means that no target was set, which is allowed; an id with an
        // empty reference means that the target has been destroyed.
        if (r.targetInstance != 0 && !r.target.Get()) {
            KillNow(slot);
            return false;
        }
        bool read = false;
        if (auto* a = std::get_if<Access<float>>(&r.access); a && a->get) {
            out.v[0] = a->get();
            read = true;
        } else if (auto* b = std::get_if<Access<Vector2>>(&r.access); b && b->get) {
            const Vector2 v = b->get();
            out = {{v.x, v.y, 0, 0}};
            read = true;
        } else if (auto* c = std::get_if<Access<Vector3>>(&r.access); c && c->get) {
            const Vector3 v = c->get();
            out = {{v.x, v.y, v.z, 0}};
            read = true;
        } else if (auto* d = std::get_if<Access<Color>>(&r.access); d && d->get) {
            const Color v = d->get();
            out = {{v.r, v.g, v.b, v.a}};
            read = true;
        }
        if (!read) {
            Log::Warning("Tween: no getter to read the current value from; the tween starts at its end value");
            Record& again = At(slot);
            // An absolute tween then has no change and stays at its end value. A relative one
            // counts from zero, so +5 runs from 0 to 5.
            out = again.relative ? Values{} : again.endArg;
        }
        return true;
    }
    Transform* t = r.transform.Get();
    if (!t) {
        KillNow(slot);
        return false;
    }
    Vector3 v;
    switch (r.binding) {
        case Binding::Position:
        case Binding::PositionAxis: v = t->Position(); break;
        case Binding::LocalPosition:
        case Binding::LocalPositionAxis: v = t->LocalPosition(); break;
        case Binding::LocalScale: v = t->LocalScale(); break;
        case Binding::LocalEuler: v = t->LocalEulerAngles(); break;
        case Binding::Functions: break;
    }
    if (r.binding == Binding::PositionAxis || r.binding == Binding::LocalPositionAxis)
        out = {{v[r.axis], 0, 0, 0}};
    else
        out = {{v.x, v.y, v.z, 0}};
    return true;
}

// False means that the target is gone and the tween was killed. True does not prove that the tween
// survived, since a setter can run code that kills it; ApplyAt checks Same afterwards.
bool TweenManager::WriteValue(std::uint32_t slot, const Values& value) {
    Record& r = At(slot);
    const float* v = value.v;
    if (r.binding == Binding::Functions) {
        if (r.targetInstance != 0 && !r.target.Get()) {
            KillNow(slot);
            return false;
        }
        switch (r.kind) {
            case Kind::Float:
                if (auto* a = std::get_if<Access<float>>(&r.access); a && a->set) a->set(v[0]);
                break;
            case Kind::Vector2:
                if (auto* a = std::get_if<Access<Vector2>>(&r.access); a && a->set) a->set({v[0], v[1]});
                break;
            case Kind::Vector3:
                if (auto* a = std::get_if<Access<Vector3>>(&r.access); a && a->set) a->set({v[0], v[1], v[2]});
                break;
            case Kind::Color:
                if (auto* a = std::get_if<Access<Color>>(&r.access); a && a->set) a->set({v[0], v[1], v[2], v[3]});
                break;
            case Kind::Sequence: break;
        }
        return true;
    }
    Transform* t = r.transform.Get();
    if (!t) {
        KillNow(slot);
        return false;
    }
    switch (r.binding) {
        case Binding::Position: t->SetPosition({v[0], v[1], v[2]}); break;
        case Binding::LocalPosition: t->SetLocalPosition({v[0], v[1], v[2]}); break;
        case Binding::LocalScale: t->SetLocalScale({v[0], v[1], v[2]}); break;
        case Binding::LocalEuler: t->SetLocalEulerAngles({v[0], v[1], v[2]}); break;
        // The position is read afresh and one component replaced, so that an x tween and a y tween
        // on the same transform do not undo each other.
        case Binding::PositionAxis: {
            Vector3 p = t->Position();
            SetAxis(p, r.axis, v[0]);
            t->SetPosition(p);
            break;
        }
        case Binding::LocalPositionAxis: {
            Vector3 p = t->LocalPosition();
            SetAxis(p, r.axis, v[0]);
            t->SetLocalPosition(p);
            break;
        }
        case Binding::Functions: break;
    }
    return true;
}

// Shows a point of one loop without changing the tween's own position or loop count, which MoveTo
// and JumpToStart maintain.
bool TweenManager::ApplyAt(std::uint32_t slot, int loop, double loopPos) {
    Record& r = At(slot);
    // Odd loops of a Yoyo run back. With a duration of 2, loop 1 at 0.5 shows a sequence at time
    // 1.5 and gives a tween u = 0.75.
    const bool backLoop = r.loopType == LoopType::Yoyo && (loop & 1) != 0;
    if (r.kind == Kind::Sequence) return SequenceGoto(slot, backLoop ? r.duration - loopPos : loopPos);
    const std::uint64_t serial = r.serial;
    const std::uint32_t version = r.version;
    // The ends are picked by comparison, so u is exactly 1 at the end instead of a rounded
    // product, and a tween of no length shows its end value.
    float u = loopPos >= r.duration ? 1.0f : loopPos <= 0 ? 0.0f : static_cast<float>(loopPos * r.inverseDuration);
    if (backLoop) u = 1.0f - u;
    // Eased after the mirroring, so a back loop retraces the same curve in reverse.
    const float f = Evaluate(r.ease, u);
    // Each incremental loop begins where the one before ended: with start 0 and change 10, loop 2
    // runs from 20 to 30.
    const float base = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    Values v;
    for (int i = 0; i < 4; ++i) {
        const float from = base == 0 ? r.start.v[i] : r.start.v[i] + r.change.v[i] * base;
        // The ends are exact, not start + (end - start).
        v.v[i] = f == 0 ? from : f == 1 ? (base == 0 ? r.end.v[i] : from + r.change.v[i]) : from + r.change.v[i] * f;
    }
    return WriteValue(slot, v) && Same(slot, serial, version);
}

// Moves to an absolute time that spans all loops and leaves out the delay. Forward moves report
// the loop ends and the completion they pass; backward moves fire just onUpdate. False means the
// step was cut short or the tween is complete.
bool TweenManager::MoveTo(std::uint32_t slot, double to) {
    Record& r = At(slot);
    const std::uint64_t serial = r.serial;
    const std::uint32_t version = r.version;
    const bool infinite = r.loops < 0;
    if (!(to > 0)) to = 0;
    // An equal position counts as forward, so that a tween of no length can complete at time 0.
    const bool forward = to >= r.position;
    if (forward && r.complete) return false;

    // A sequence waiting to rewind its children must not take this shortcut, because the rewind
    // happens further down.
    if (r.loops == 1 && forward && to < r.duration - kEps && !r.seqRewindPending) {
        // The common step: one loop, somewhere in the middle.
        r.position = to;
        return ApplyAt(slot, 0, to) && Fire(slot, &Record::onUpdate);
    }

    // The position stays at 0 and cannot tell loops apart, so completedLoops serves as the loop
    // number. Yoyo and Incremental thus still change from step to step.
    if (infinite && r.duration <= 0) {
        // Endless loops of no length: one loop per step.
        if (!ApplyAt(slot, r.completedLoops, 0) || !Fire(slot, &Record::onUpdate)) return false;
        // Stops at the largest int instead of overflowing in a tween that runs forever.
        if (r.completedLoops < std::numeric_limits<int>::max()) ++r.completedLoops;
        return Fire(slot, &Record::onStepComplete);
    }

    const double full = FullDuration(r);
    bool finishing = false;
    if (forward && !infinite && to >= full - kEps) {
        to = full;
        finishing = true;
    }
    auto loopAt = [&r, infinite](double pos) {
        if (r.duration <= 0) return infinite ? 0 : r.loops - 1;
        // With a duration of 2 and 3 loops, 4.5 falls in loop 2. Time 6 would give loop 3 and is
        // clamped to the last index, 2. The tolerance counts a time just short of a boundary as
        // having reached it.
        double k = std::floor((pos + kEps) / r.duration);
        const double last = infinite ? static_cast<double>(std::numeric_limits<int>::max() - 1) : r.loops - 1;
        return static_cast<int>(std::clamp(k, 0.0, last));
    };
    // After completion completedLoops equals loops, one past the last loop index, so it is clamped
    // before serving as an index.
    const int fromLoop = infinite ? r.completedLoops : std::min(r.completedLoops, r.loops - 1);
    const int toLoop = finishing ? r.loops - 1 : loopAt(to);
    // Time 4.5 in loops of 2 leaves 0.5 in loop 2. When finishing, the last loop is shown at its
    // end. The max removes the tiny negative remainder left when the tolerance rounded up to the
    // next loop.
    const double toLoopPos = finishing ? r.duration : std::max(0.0, to - toLoop * r.duration);

    if (r.kind == Kind::Sequence && r.seqRewindPending) {
        // The previous step ended exactly on a loop end: start the children over now.
        r.seqRewindPending = false;
        // Going backwards, the children already stand at the end of the loop being re-entered, so
        // rewinding them would be wrong.
        if (forward) {
            RewindChildren(slot);
            if (!Same(slot, serial, version)) return false;
        }
    }

    int stepEnds = 0;  // loop ends passed by a tween, reported after its value is set
    if (forward && toLoop > fromLoop) {
        if (r.kind == Kind::Sequence) {
            // Each loop end of a sequence plays its children to the end, then starts them over.
            int k = fromLoop;
            // With loops of 1 second, a move from 0.9 to 2.2 plays the children to 1, rewinds,
            // plays them to 1 again and rewinds. The remaining 0.2 is applied after this block.
            for (int handled = 0; k < toLoop; ++handled) {
                if (!ApplyAt(slot, k, r.duration)) return false;
                ++k;
                // Loop count and position are updated before the callback, so code inside it reads
                // the state of the loop end just reached.
                r.completedLoops = k;
                r.position = k * r.duration;
                if (!Fire(slot, &Record::onStepComplete)) return false;
                if (k == toLoop && toLoopPos <= kEps) {
                    // Landed on the loop end: it shows this frame, the next loop starts on the next step.
                    r.position = to;
                    // A Yoyo needs no rewind: its next loop runs the other way from where the
                    // children stand.
                    if (r.loopType != LoopType::Yoyo) r.seqRewindPending = true;
                    return Fire(slot, &Record::onUpdate);
                }
                if (r.loopType != LoopType::Yoyo) {
                    RewindChildren(slot);
                    if (!Same(slot, serial, version)) return false;
                }
                if (handled + 1 >= kMaxLoopsPerStep && k < toLoop) {
                    // Too many loop ends in one step: the loops in between are skipped.
                    if (r.loopType == LoopType::Yoyo && ((toLoop - k) & 1) != 0) {
                        // With k = 64 and toLoop = 67, loop 65 starts at the far end just as loop
                        // 67 does, so the children are moved there first.
                        if (!ApplyAt(slot, k + 1, 0)) return false;  // line up with the direction of loop toLoop
                    }
                    k = toLoop;
                }
            }
        } else {
            stepEnds = std::min(toLoop - fromLoop, kMaxLoopsPerStep);
        }
    }

    // Clearing this lets the tween complete again, with its callbacks, when it next moves forward
    // to its end.
    if (!forward) r.complete = false;
    r.position = to;
    r.completedLoops = toLoop;
    // A tween that lands exactly on a loop end shows that loop's end value; the next loop's
    // start follows on the next step.
    int showLoop = toLoop;
    double showPos = toLoopPos;
    // With loops of 1 second, a step landing on 2.0 shows loop 1 at its end, not loop 2 at its
    // start. Otherwise the end value of a restarting loop would not be seen.
    if (r.kind != Kind::Sequence && forward && toLoop > fromLoop && toLoopPos <= kEps) {
        showLoop = toLoop - 1;
        showPos = r.duration;
    }
    if (!ApplyAt(slot, showLoop, showPos)) return false;
    if (!Fire(slot, &Record::onUpdate)) return false;
    for (int i = 0; i < stepEnds; ++i)
        if (!Fire(slot, &Record::onStepComplete)) return false;
    if (!finishing) return true;

    // Set before the callbacks, so onComplete sees a finished, stopped tween and can restart it
    // without these lines undoing that.
    r.completedLoops = r.loops;
    r.complete = true;
    r.playing = false;
    // The final loop end is not part of stepEnds: 3 loops finished in one step report 2 above and
    // the last one here.
    if (!Fire(slot, &Record::onStepComplete)) return false;
    // If onComplete restarts the tween, Fire returns false and the automatic kill below is
    // skipped.
    if (!Fire(slot, &Record::onComplete)) return false;
    // A tween inside a sequence is kept, because the sequence may rewind and replay it; it is
    // killed together with its parent.
    if (r.autoKill && r.parent == kNoSlot) KillNow(slot);
    return false;
}

// Goes back to time 0 and writes the start value without firing this tween's own callbacks. The
// delay, direction and playing flag are left to the caller.
bool TweenManager::JumpToStart(std::uint32_t slot) {
    Record& r = At(slot);
    // Read before the fields are cleared. A tween still at its start has nothing to undo, so its
    // target is not written.
    const bool moved = r.position > 0 || r.complete || r.completedLoops > 0;
    r.seqRewindPending = false;
    r.position = 0;
    r.completedLoops = 0;
    r.complete = false;
    if (!r.started || !moved) return true;
    if (r.kind == Kind::Sequence) {
        const std::uint64_t serial = r.serial;
        const std::uint32_t version = r.version;
        // A sequence already at 0 must not be sent there: the call would count as forward and
        // could run callbacks due at time 0.
        if (r.seqTime > 0 && !SequenceGoto(slot, 0)) return false;
        if (!Same(slot, serial, version)) return false;
        r.seqTime = 0;
        r.seqFresh = true;
        return true;
    }
    return ApplyAt(slot, 0, 0);
}

// Moves the children to a time within one pass of the sequence. Forward, they run in list order,
// which need not be the order of their start times, and a later entry overwrites an earlier one on
// a shared property. Inserted callbacks run on forward moves alone.
bool TweenManager::SequenceGoto(std::uint32_t slot, double to) {
    Record& s = At(slot);
    const std::uint64_t serial = s.serial;
    const std::uint32_t version = s.version;
    const double from = s.seqTime;
    const bool fresh = s.seqFresh;
    s.seqTime = to;
    const std::size_t count = s.children.size();  // a started sequence takes no new children
    if (to >= from) {
        s.seqFresh = false;
        // A callback at time c is due once when the time line passes it: (from, to], shifted by
        // the rounding tolerance so that neighbouring steps never both take it; from a fresh
        // start, time `from` itself counts.
        const double lower = fresh ? from - kEps : from + kEps;
        for (std::size_t i = 0; i < count; ++i) {
            Child& c = At(slot).children[i];
            if (c.slot == kNoSlot) {
                // A step from 0.98 to 1.0 takes a callback placed at 1.0. The next step starts
                // above 1.0 plus the tolerance and leaves it alone.
                if (!(c.at > lower && c.at <= to + kEps) || !c.callback) continue;
                Tween::Callback callback = std::move(c.callback);
                c.callback = nullptr;
                callback();
                Child& again = At(slot).children[i];
                if (At(slot).serial == serial && !again.callback) again.callback = std::move(callback);
                if (!Same(slot, serial, version)) return false;
                continue;
            }
            if (!Find(c.slot, c.serial)) continue;
            const double local = to - c.at;
            if (local < -kEps) continue;  // not reached yet
            // Children whose end has passed are still called; ChildGoto clamps the time and
            // returns early if nothing changes.
            ChildGoto(c.slot, std::max(0.0, local));
            if (!Same(slot, serial, version)) return false;
        }
    } else {
        // Backwards: children in reverse order, so that the earliest writes a shared property last.
        for (std::size_t i = count; i-- > 0;) {
            const Child& c = At(slot).children[i];
            if (c.slot == kNoSlot || !Find(c.slot, c.serial)) continue;
            if (from - c.at < -kEps) continue;  // was never reached
            ChildGoto(c.slot, std::max(0.0, to - c.at));
            if (!Same(slot, serial, version)) return false;
        }
        // Back at the start, callbacks placed at time 0 become due again on the next forward move.
        if (to <= 0) At(slot).seqFresh = true;
    }
    return true;
}

// total is the time since the child's place in the sequence and still includes the child's own
// delay: with a delay of 0.5, a total of 0.8 means position 0.3.
void TweenManager::ChildGoto(std::uint32_t slot, double total) {
    Record& c = At(slot);
    double pos = total - c.delay;
    if (pos > 0 && pos <= kEps) pos = 0;  // rounding of the sequence's time line
    // The sequence moved back to or before the point where this child begins to run, so the
    // child's loops and completion are reset too.
    if (pos <= 0 && (c.position > 0 || c.complete)) {
        c.delayElapsed = std::max(0.0, total);
        JumpToStart(slot);
        return;
    }
    if (pos < 0) {
        c.delayElapsed = total;
        return;
    }
    c.delayElapsed = c.delay;
    if (!c.started && !Startup(slot)) return;
    const double full = FullDuration(c);
    if (pos > full) pos = full;
    const bool reachesEnd = pos >= full - kEps;
    // A child already at this position is left alone, which avoids a repeated onUpdate after its
    // end. A child of no length is let through once, because it completes at position 0.
    if (pos == c.position && !(reachesEnd && !c.complete)) return;
    MoveTo(slot, pos);
}

// Puts the children back at their starts for the next loop without playing them in reverse. List
// order is reversed so that the earliest child's start value is written last. It checks the serial
// and the killed flag, so callers must check the version with Same.
void TweenManager::RewindChildren(std::uint32_t slot) {
    const std::uint64_t serial = At(slot).serial;
    for (std::size_t i = At(slot).children.size(); i-- > 0;) {
        const Child& c = At(slot).children[i];
        if (c.slot == kNoSlot || !Find(c.slot, c.serial)) continue;
        At(c.slot).delayElapsed = 0;
        JumpToStart(c.slot);
        if (At(slot).serial != serial || At(slot).killed) return;
    }
    Record& s = At(slot);
    // The next forward move begins at 0 as a fresh pass, so callbacks placed at time 0 run in each
    // loop.
    s.seqTime = 0;
    s.seqFresh = true;
}

// ---------------------------------------------------------------------------------------------
// Controls

bool TweenManager::IsTopLevelControllable(std::uint32_t slot, const char* what) {
    if (At(slot).parent == kNoSlot) return true;
    Log::Warning(std::string("Tween: ") + what + " on a tween inside a sequence does nothing; control the sequence");
    return false;
}

void TweenManager::DoPlay(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.backwards ? (r.position <= 0 && !r.complete) : r.complete) return;  // already at that end
    r.playing = true;
}

void TweenManager::DoPause(std::uint32_t slot) { At(slot).playing = false; }

void TweenManager::DoRestart(std::uint32_t slot, bool includeDelay, bool play) {
    Record& r = At(slot);
    // If a callback of a running step requested this restart, the new version stops that step
    // before it writes its old position over the reset.
    ++r.version;
    const std::uint64_t serial = r.serial;
    const std::uint32_t version = r.version;
    if (!JumpToStart(slot) || !Same(slot, serial, version)) return;
    r.backwards = false;
    // Without the delay, the whole delay is recorded as elapsed, so Advance moves the tween on its
    // next step.
    r.delayElapsed = includeDelay ? 0 : r.delay;
    r.playing = play;
    if (!play) Fire(slot, &Record::onRewind);
}

void TweenManager::DoPlayForward(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.backwards) {
        r.backwards = false;
        // A step in progress was calculated for the old direction; the new version ends it when
        // the callback returns.
        ++r.version;
    }
    if (!r.complete) r.playing = true;
}

void TweenManager::DoPlayBackwards(std::uint32_t slot) {
    Record& r = At(slot);
    if (!r.started || (r.position <= 0 && !r.complete)) return;  // nothing to go back over
    if (!r.backwards) {
        r.backwards = true;
        ++r.version;
    }
    r.playing = true;
}

// Skips any remaining delay and jumps to the end, firing onStart if it is still due, then the loop
// and completion callbacks. An endless tween has no end to jump to and is left unchanged.
void TweenManager::DoComplete(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.loops < 0 || r.complete) return;
    ++r.version;
    r.backwards = false;
    if (!r.started) {
        r.delayElapsed = r.delay;
        if (!Startup(slot)) return;
    }
    MoveTo(slot, FullDuration(r));
}

void TweenManager::DoKill(std::uint32_t slot, bool complete) {
    const std::uint64_t serial = At(slot).serial;
    if (complete) DoComplete(slot);
    // Completing may already have killed the tween through autoKill; Find then returns null.
    if (Find(slot, serial)) KillNow(slot);
}

// Marks the tween dead before running onKill, so a kill from inside that callback returns at the
// first test. Children are killed first, and their onKill runs before that of the sequence.
void TweenManager::KillNow(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.killed || r.serial == 0) return;
    r.killed = true;
    r.playing = false;
    ++r.version;
    pendingRelease_.push_back(slot);
    orderDirty_ = true;
    if (r.kind == Kind::Sequence) {
        for (std::size_t i = 0; i < At(slot).children.size(); ++i) {
            const Child& c = At(slot).children[i];
            if (c.slot != kNoSlot && Find(c.slot, c.serial)) KillNow(c.slot);
        }
    }
    Fire(slot, &Record::onKill);
}

// The time is measured after the delay, which counts as elapsed. Negative and NaN times become 0,
// and times past the end are limited to it.
void TweenManager::DoGoto(std::uint32_t slot, double time, bool andPlay) {
    Record& r = At(slot);
    ++r.version;
    const std::uint64_t serial = r.serial;
    if (!r.started) {
        r.delayElapsed = r.delay;
        if (!Startup(slot)) return;
    }
    r.backwards = false;
    if (!(time > 0)) time = 0;
    time = std::min(time, FullDuration(r));
    if (time <= 0 && (r.position > 0 || r.complete)) {
        const std::uint32_t version = r.version;
        // JumpToStart fires nothing for this tween itself, so onUpdate is fired here.
        if (!JumpToStart(slot) || !Same(slot, serial, version) || !Fire(slot, &Record::onUpdate)) return;
    } else if (time != r.position || !r.complete) {
        MoveTo(slot, time);
    }
    // The move may have killed or completed the tween; a completed one stays stopped even when
    // andPlay is true.
    if (Record* after = Find(slot, serial); after && !after->complete) after->playing = andPlay;
}

void TweenManager::DoFrom(std::uint32_t slot, FromMode mode, const Values* start, Kind valueKind) {
    Record& r = At(slot);
    if (r.kind == Kind::Sequence) {
        Log::Warning("Tween: From on a sequence does nothing");
        return;
    }
    if (r.started) {
        Log::Warning("Tween: From after the tween has started does nothing");
        return;
    }
    if (mode == FromMode::FromValue) {
        if (valueKind != r.kind) {
            Log::Warning("Tween: From with a start value of another type than the tween's; ignored");
            return;
        }
        r.start = *start;
    } else {
        const std::uint64_t serial = r.serial;
        Values current;
        if (!ReadCurrent(slot, current) || !Find(slot, serial)) return;
        // The current value becomes the end and the argument becomes the start. With a target at 3
        // and an argument of 10, the tween runs from 10 to 3, or from 13 to 3 when relative.
        r.end = current;
        for (int i = 0; i < 4; ++i) r.start.v[i] = r.relative ? current.v[i] + r.endArg.v[i] : r.endArg.v[i];
    }
    r.from = mode;
    // Written at once, so the target shows the start value during the delay too.
    WriteValue(slot, r.start);
}

void TweenManager::DoSetRelative(std::uint32_t slot, bool relative) {
    Record& r = At(slot);
    if (r.started) {
        Log::Warning("Tween: SetRelative after the tween has started does nothing");
        return;
    }
    if (r.relative == relative) return;
    r.relative = relative;
    // In this mode the start was already derived from endArg, so it is derived again and shown.
    // The other modes apply the relative flag in Startup.
    if (r.from == FromMode::FromEnd) {
        for (int i = 0; i < 4; ++i) r.start.v[i] = relative ? r.end.v[i] + r.endArg.v[i] : r.endArg.v[i];
        WriteValue(slot, r.start);
    }
}

// ---------------------------------------------------------------------------------------------
// Targets

void TweenManager::DoSetTarget(std::uint32_t slot, Object* target) {
    // Detached first, so that the tween is listed under one target at a time.
    DetachTarget(slot);
    if (!target) return;
    Record& r = At(slot);
    const int id = target->GetInstanceID();
    r.target = Ref<Object>(target);
    r.targetInstance = id;
    auto [it, inserted] = targets_.try_emplace(id);
    // The destroy callback is added with the entry, so further tweens on the same object share it.
    if (inserted) {
        it->second.ref = Ref<Object>(target);
        const std::uint64_t manager = managerSerial_;
        // Captures ids instead of this, since the object may outlive the manager; the serial test
        // rejects a manager created later.
        it->second.callbackId = target->AddDestroyCallback([id, manager] {
            TweenManager* m = Active();
            if (m && m->managerSerial_ == manager) m->OnTargetDestroyed(id);
        });
    }
    it->second.tweens.emplace_back(slot, r.serial);
}

void TweenManager::DetachTarget(std::uint32_t slot) {
    Record& r = At(slot);
    if (r.targetInstance == 0) return;
    if (auto it = targets_.find(r.targetInstance); it != targets_.end()) {
        auto& list = it->second.tweens;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].first == slot && list[i].second == r.serial) {
                // Filled from the back instead of shifting the rest, so the list keeps no
                // particular order.
                list[i] = list.back();
                list.pop_back();
                break;
            }
        }
        // The entry (and its destroy callback) stays while the object lives.
        if (list.empty() && !it->second.ref.Get()) targets_.erase(it);
    }
    r.targetInstance = 0;
    r.target.Reset();
}

void TweenManager::OnTargetDestroyed(int instanceId) {
    auto it = targets_.find(instanceId);
    if (it == targets_.end()) return;
    // The list is taken out and the entry erased before the kills, because an onKill callback may
    // change targets_ and invalidate the iterator.
    auto tweens = std::move(it->second.tweens);
    targets_.erase(it);
    for (const auto& [slot, serial] : tweens) {
        if (Record* r = Find(slot, serial)) {
            // The entry is gone, so the later DetachTarget has nothing to look up. The tween is
            // then killed where it stands, without completing.
            r->targetInstance = 0;
            KillNow(slot);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sequences

bool TweenManager::SequenceEditable(std::uint32_t seqSlot, const char* what) {
    const Record& s = At(seqSlot);
    // SequenceGoto relies on a fixed child list while callbacks run, so a started sequence must
    // not be edited.
    if (s.started) {
        Log::Warning(std::string("Sequence: ") + what + " after the sequence has started does nothing");
        return false;
    }
    // The parent has already counted this sequence's length in its own duration and would not
    // notice it growing.
    if (s.parent != kNoSlot) {
        Log::Warning(std::string("Sequence: ") + what + " on a sequence that is inside another sequence does nothing");
        return false;
    }
    return true;
}

bool TweenManager::AddToSequence(std::uint32_t seqSlot, const Tween& tween, double at, bool prepend, const char* what) {
    if (!SequenceEditable(seqSlot, what)) return false;
    Record* child = Find(tween.slot_, tween.serial_);
    auto refuse = [what](const char* why) {
        Log::Warning(std::string("Sequence: ") + what + " refused: " + why);
        return false;
    };
    if (!child) return refuse("the tween is not active");
    if (tween.slot_ == seqSlot) return refuse("a sequence cannot contain itself");
    if (child->parent != kNoSlot) return refuse("the tween is already in a sequence");
    if (child->started) return refuse("the tween has already started");
    if (child->loops < 0) return refuse("a tween with infinite loops has no end in a sequence");
    for (std::uint32_t p = seqSlot; p != kNoSlot; p = At(p).parent)
        if (p == tween.slot_) return refuse("the sequence is inside that tween");
    // A negative, NaN or infinite start time is placed at 0.
    if (!(at >= 0) || !std::isfinite(at)) at = 0;

    // From now on Update skips the tween, and the next CompactOrder takes it out of the order
    // list.
    child->parent = seqSlot;
    orderDirty_ = true;
    const double span = Span(*child);
    Record& s = At(seqSlot);
    Child entry{tween.slot_, tween.serial_, at, {}};
    if (prepend) {
        // Makes room at the front: children at 0 and 1 move to 0.5 and 1.5 when a span of 0.5 is
        // prepended.
        for (Child& c : s.children) c.at += span;
        s.children.insert(s.children.begin(), std::move(entry));
        s.duration += span;
        s.seqLastStart = 0;
    } else {
        s.children.push_back(std::move(entry));
        // Overlaps do not lengthen the sequence. With a duration of 2, a span of 0.5 at 1 keeps it
        // at 2, while at 1.8 it becomes 2.3.
        s.duration = std::max(s.duration, at + span);
        s.seqLastStart = at;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Manager-wide operations

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    auto it = targets_.find(target->GetInstanceID());
    if (it == targets_.end()) return 0;
    const auto tweens = it->second.tweens;  // a copy: callbacks may change the list
    int killed = 0;
    for (const auto& [slot, serial] : tweens) {
        // A callback of an earlier kill in this loop may have killed this one as well; it is then
        // not counted.
        if (!Find(slot, serial)) continue;
        DoKill(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillById(std::string_view id, bool complete) {
    // Copied because callbacks may add to order_ during the walk. Tweens inside a sequence are
    // skipped, as they can only go with it.
    const auto order = order_;
    int killed = 0;
    for (std::uint32_t slot : order) {
        const Record& r = At(slot);
        if (r.killed || r.serial == 0 || r.parent != kNoSlot || r.id != id) continue;
        DoKill(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    // Tweens created by callbacks during the walk are not in this copy and survive.
    const auto order = order_;
    int killed = 0;
    for (std::uint32_t slot : order) {
        const Record& r = At(slot);
        if (r.killed || r.serial == 0 || r.parent != kNoSlot) continue;
        DoKill(slot, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::PauseAll() {
    int paused = 0;
    // Changing the flag runs no callbacks, so order_ can be walked directly.
    for (std::uint32_t slot : order_) {
        Record& r = At(slot);
        if (r.killed || r.serial == 0 || r.parent != kNoSlot || !r.playing) continue;
        r.playing = false;
        ++paused;
    }
    return paused;
}

// Returns handles to the tweens it stopped, so a caller can resume exactly those and leave alone
// the ones that were already paused.
std::vector<Tween> TweenManager::PauseUnder(const Transform* root) {
    std::vector<Tween> paused;
    if (!root) return paused;
    for (std::uint32_t slot : order_) {
        Record& r = At(slot);
        if (r.killed || r.serial == 0 || r.parent != kNoSlot || !r.playing) continue;
        const Transform* where = r.transform.Get();
        // A target that is a component or game object decides where the tween belongs, ahead of
        // the transform it moves.
        if (Object* target = r.target.Get()) {
            if (const auto* component = dynamic_cast<const Component*>(target))
                where = component->GetTransform();
            else if (const auto* object = dynamic_cast<const GameObject*>(target))
                where = object->GetTransform();
        }
        if (!where || !where->IsChildOf(root)) continue;
        r.playing = false;
        paused.push_back(Tween(slot, r.serial));
    }
    return paused;
}

int TweenManager::PlayAll() {
    int resumed = 0;
    for (std::uint32_t slot : order_) {
        Record& r = At(slot);
        if (r.killed || r.serial == 0 || r.parent != kNoSlot || r.playing) continue;
        DoPlay(slot);
        // DoPlay refuses a tween that is already at its end, so the flag is checked before
        // counting.
        if (r.playing) ++resumed;
    }
    return resumed;
}

// Paused tweens and those inside a sequence count as well; a finished tween that is kept alive
// does not.
bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    auto it = targets_.find(target->GetInstanceID());
    if (it == targets_.end()) return false;
    for (const auto& [slot, serial] : it->second.tweens)
        if (const Record* r = Find(slot, serial); r && !r->complete) return true;
    return false;
}

int TweenManager::TotalPlaying() const {
    int count = 0;
    for (std::uint32_t slot : order_) {
        const Record& r = At(slot);
        if (!r.killed && r.serial != 0 && r.parent == kNoSlot && r.playing) ++count;
    }
    return count;
}

// Includes paused tweens and finished ones not yet killed. A sequence counts as one, whatever it
// contains.
int TweenManager::TotalActive() const {
    int count = 0;
    for (std::uint32_t slot : order_) {
        const Record& r = At(slot);
        if (!r.killed && r.serial != 0 && r.parent == kNoSlot) ++count;
    }
    return count;
}

}  // namespace tx
