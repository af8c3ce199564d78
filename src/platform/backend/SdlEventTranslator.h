#pragma once
// Turns SDL events into the game's raw input (InputEvent), for the window and the headless
// back-ends.
//
// Screen points are the drawable's pixels with the origin at the lower left: mouse positions
// (window coordinates, top-left origin) are scaled by drawable size / window size and flipped;
// touch positions (0..1 over the window) are scaled to the drawable. A mouse position is the
// centre of the window pixel it names. Mouse events SDL makes up from touches are dropped (the
// touches themselves come through). Fingers get small ids (0, 1, …: the lowest free one when
// a finger goes down). The wheel gives notches (y > 0 away from the player). Esc and the back
// key give Back. Committed text (SDL_TEXTINPUT, an input method's words included) gives Text;
// backspace (repeating while held) and enter give Key. Closing the window or SDL's quit event (also sent on Ctrl+C) ask to quit; a
// size change of the window is reported so the back-end can read the drawable size again.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

union SDL_Event;

namespace tx {

struct WindowGeometry {
    int windowWidth = 1, windowHeight = 1;  // in the window system's coordinates
    int pixelWidth = 1, pixelHeight = 1;    // the drawable, in pixels
};

class SdlEventTranslator {
public:
    struct Outcome {
        std::vector<InputEvent> input;
        bool quit = false;
        bool resized = false;
    };

    void SetGeometry(WindowGeometry geometry) { geometry_ = geometry; }
    const WindowGeometry& Geometry() const { return geometry_; }

    // Adds what `event` means to `out`.
    void Translate(const SDL_Event& event, Outcome& out);
    // Every event SDL has waiting (SDL_PollEvent), translated.
    Outcome PollAll();

    Vector2 WindowToScreen(float x, float y) const;
    Vector2 NormalisedToScreen(float x, float y) const;
    std::size_t FingersDown() const { return fingers_.size(); }

private:
    int FingerDown(std::int64_t finger);
    int FingerUp(std::int64_t finger);  // -1 when the finger was not down

    WindowGeometry geometry_;
    std::map<std::int64_t, int> fingers_;  // SDL finger → our touch id
};

}  // namespace tx
