/*
 * Runs random tween operations against a live engine and checks that handles stay truthful. For
 * each seed, randomOp creates tweens and sequences, applies controls to a random handle or
 * destroys objects, and the callbacks it installs can call randomOp again in the middle of the
 * engine's step. After each frame, inactive handles are copied into dead, and none of those may
 * turn active again, so a reused slot that revived an old handle would show. One generator feeds
 * every choice, so the seed in a failure message identifies the run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace tx {
namespace {

// Random mixes of tweens, sequences, controls, target destruction and callbacks that do more of
// the same in the middle of the update, with seeds fixed. The sanitizers catch any use of freed
// state; the checks catch handles that come back to life.
TEST(TweenStress, RandomOperationsKeepHandlesAndCountsSound) {
    // Refused edits of random sequences warn by the hundred; keep the console for errors.
    Log::SetConsoleLevel(LogLevel::Error);
    // A destructor restores the level because a failed ASSERT returns from the test at once.
    struct RestoreConsole {
        ~RestoreConsole() { Log::SetConsoleLevel(LogLevel::Info); }
    } restore;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        // Gives 0 to n - 1. n must be above zero, so lists are checked for being empty before
        // their size is passed in.
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // Tweens hold raw pointers to these elements, so the vector must not be resized while the
        // engine lives.
        std::vector<float> values(64, 0.0f);
        std::vector<Tween> tweens, dead;
        std::vector<Ref<GameObject>> objects;
        // Declared before it is assigned, since make's callbacks call it and it calls make in
        // turn.
        std::function<void()> randomOp;
        auto engine = std::make_unique<Engine>();

        auto anyObject = [&]() -> GameObject* {
            return objects.empty() ? nullptr : objects[pick(int(objects.size()))].Get();
        };
        // Nested tweens get 1 to 3 loops and top-level ones -1 to 2, which keeps the endless count
        // of -1 out of sequences.
        auto make = [&](bool nested) -> Tween {
            float* v = &values[pick(64)];
            Tween t;
            if (pick(6) == 0)
                if (GameObject* go = anyObject()) t = Tweens::LocalMove(go->GetTransform(), {1, 2, 3}, pick(5) * 0.1);
            if (!t) t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, pick(5) * 0.1);
            t.SetEase(static_cast<Ease>(pick(32)))
                .SetDelay(pick(3) * 0.05)
                .SetLoops(nested ? pick(3) + 1 : pick(4) - 1, static_cast<LoopType>(pick(3)));
            if (pick(3) == 0) t.SetAutoKill(false);
            if (pick(4) == 0) t.From();
            if (pick(4) == 0) t.SetRelative();
            if (pick(3) == 0) t.SetTarget(anyObject());
            // The callbacks refer to pick and randomOp, which outlive the call to make, and to
            // nothing local to it.
            if (pick(3) == 0)
                t.OnComplete([&] {
                    if (pick(2)) randomOp();
                });
            if (pick(5) == 0)
                t.OnUpdate([&] {
                    if (pick(8) == 0) randomOp();
                });
            if (pick(4) == 0)
                t.OnKill([&] {
                    if (pick(3) == 0) randomOp();
                });
            return t;
        };
        // Children are not stored in tweens, so randomOp can pick only the sequence as a whole.
        // With zero items picked, the sequence is empty.
        auto makeSequence = [&]() -> Tween {
            Sequence s = Tweens::Sequence();
            for (int i = pick(4); i > 0; --i) {
                switch (pick(5)) {
                    case 0: s.Append(make(true)); break;
                    case 1: s.Join(make(true)); break;
                    case 2: s.Insert(pick(4) * 0.1, make(true)); break;
                    case 3: s.Prepend(make(true)); break;
                    default:
                        s.AppendCallback([&] {
                            if (pick(2)) randomOp();
                        });
                        break;
                }
            }
            if (pick(2)) s.SetLoops(pick(3) + 1, static_cast<LoopType>(pick(3)));
            if (pick(3) == 0) s.SetAutoKill(false);
            return s;
        };
        randomOp = [&] {
            if (tweens.size() > 400) tweens.erase(tweens.begin(), tweens.begin() + 100);
            // A copy, not a reference: the operation may run callbacks that add to or trim tweens
            // and so move its elements.
            const Tween t = tweens.empty() ? Tween{} : tweens[pick(int(tweens.size()))];
            switch (pick(16)) {
                case 0:
                case 1: tweens.push_back(make(false)); break;
                case 2: tweens.push_back(makeSequence()); break;
                case 3: t.Kill(pick(2) == 0); break;
                case 4: t.Complete(); break;
                case 5: t.Restart(pick(2) == 0); break;
                case 6: t.Rewind(); break;
                case 7: t.PlayBackwards(); break;
                case 8: t.PlayForward(); break;
                case 9: t.Goto(pick(10) * 0.07, pick(2) == 0); break;
                case 10: t.TogglePause(); break;
                case 11: objects.emplace_back(GameObject::Create("object")); break;
                case 12:
                    if (GameObject* go = anyObject()) Object::Destroy(go);
                    break;
                case 13: Tweens::Kill(anyObject(), pick(2) == 0); break;
                case 14:
                    // KillAll comes up once in 16 * 20 = 320 operations; more often, few tweens
                    // would live long enough to interact.
                    if (pick(20) == 0)
                        Tweens::KillAll(pick(2) == 0);
                    else if (pick(2))
                        Tweens::PauseAll();
                    else
                        Tweens::PlayAll();
                    break;
                default:
                    (void)t.Duration();
                    (void)t.Elapsed();
                    (void)t.Target();
                    break;
            }
        };

        for (int frame = 0; frame < 300; ++frame) {
            for (int i = pick(12); i > 0; --i) randomOp();
            engine->Step(pick(4) == 0 ? 0.0 : (1 + pick(3)) / 60.0);
            // A handle stays in tweens too, so later frames can record it again. The check below
            // matters for entries from earlier frames, whose slots may have been reused since.
            for (const Tween& t : tweens)
                if (!t.IsActive()) dead.push_back(t);
            for (const Tween& t : dead) ASSERT_FALSE(t.IsActive()) << "seed " << seed << ", frame " << frame;
            ASSERT_LE(Tweens::TotalPlaying(), Tweens::TotalActive()) << "seed " << seed;
            if (dead.size() > 2000) dead.erase(dead.begin(), dead.begin() + 1000);
        }
        engine.reset();  // shutdown callbacks may still call randomOp
        for (const Tween& t : tweens) ASSERT_FALSE(t.IsActive()) << "seed " << seed << ": engine gone";
    }
}

}  // namespace
}  // namespace tx
