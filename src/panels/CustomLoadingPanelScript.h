#pragma once
// The full-screen transition. It plays the Transition role (Cover = type 1, FadeToBlack =
// type 2 in black, Hide) for every screen that reaches it that way, and the level code still
// calls it directly through Instance():
//
//   ShowTransitionType1(colour, seconds, done)  on; the image takes `colour`; "_FadeAmount"
//       goes from 1 (nothing covered) to 0 (all covered) over `seconds` while the transition
//       sound (10002) plays: with the circle wipe the colour closes in from the edges to the
//       middle. `done` runs once, when it is over.
//   ShowTransitionType2(colour, seconds, done)  on; the image takes `colour` with alpha 0 and
//       "_FadeAmount" 0; the alpha fades to 1 over `seconds`; `done` runs once at the end.
//   Hide()  fades the alpha to 0 over 0.3 s and switches the object off at the end; the task
//       completes then (it starts at once, whether or not it is awaited).
// A transition started while another runs takes over: the one under way jumps to its end
// first (its `done` still runs, once), and a hide that was overtaken does not switch the
// object off.
//
// The image's material draws "circleWipe" (registered with the panel types): "_FadeAmount" f
// clears a circle around the middle whose radius grows with f, with a soft edge; f = 0 draws
// the whole image, f = 1 nothing. An image without a material gets one.
//
// Initialize (deferred) makes this the Instance, finds the image on its object and takes the
// Transition seat; both end when the component is destroyed.
#include <cstdint>
#include <functional>

#include "base/BehaviourInit.h"
#include "base/Transition.h"
#include "platform/content/TypeInfo.h"
#include "platform/core/Color.h"
#include "platform/render/Material.h"
#include "platform/rx/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace tx {

class CustomLoadingPanelScript : public BehaviourInit, public Transition {
public:
    static constexpr const char* kEffect = "circleWipe";
    static constexpr double kHideSeconds = 0.3;

    CustomLoadingPanelScript();

    // The transition of the running game, or null before one has initialised (and after it went).
    static CustomLoadingPanelScript* Instance();

    // The identifier of "_FadeAmount", looked up when the component is made.
    const int FadeAmount;
    // The full-screen image, found by Initialize.
    Ref<Image> img;
    // The image's material (null before Initialize or without an image).
    Material* mat() const;

    void ShowTransitionType1(Color targetColor, double duration, std::function<void()> callback);
    void ShowTransitionType2(Color targetColor, double duration, std::function<void()> callback);
    Task<void> Hide() override;

    // Transition: type 1 and type 2 in black, started at once; each task completes when its
    // transition's `done` runs.
    Task<void> Cover(Color color, double seconds) override;
    Task<void> FadeToBlack(double seconds) override;

    // The registration of the circle wipe effect (done by the panel types' registration).
    static void RegisterEffect();

    static void Reflect(TypeInfo<CustomLoadingPanelScript>&) {}

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    // Ends the transition under way (at its end) and starts counting a new one.
    std::uint64_t Begin();
    float Alpha() const;
    void SetAlpha(float alpha);
    void SetFade(float amount);
    static Task<void> AwaitEnd(Observable<Unit> end);

    Tween tween_;
    std::uint64_t ticket_ = 0;
    Seating transitionSeat_;
};

}  // namespace tx
