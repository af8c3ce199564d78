/*
 * Drains SDL's event queue into an Outcome: input events in the order SDL gave them, plus flags
 * for quit and resize. PollAll hands each event to Translate, which converts positions with the
 * geometry set last and ignores event types it has no case for. A resize is only flagged, so
 * positions later in the same batch still use the geometry held before it. The finger map is kept
 * between calls: a touch enters it on down, is looked up on motion and leaves on up.
 */
#include "platform/backend/SdlEventTranslator.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

namespace tx {
namespace {

// Other buttons fall through to Left, so callers must test KnownButton first or a side button
// would count as a left click.
PointerButton Button(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        default: return PointerButton::Left;
    }
}

bool KnownButton(Uint8 sdlButton) {
    return sdlButton == SDL_BUTTON_LEFT || sdlButton == SDL_BUTTON_RIGHT || sdlButton == SDL_BUTTON_MIDDLE;
}

}  // namespace

Vector2 SdlEventTranslator::WindowToScreen(float x, float y) const {
    const float sx = static_cast<float>(geometry_.pixelWidth) /
                     static_cast<float>(geometry_.windowWidth > 0 ? geometry_.windowWidth : 1);
    const float sy = static_cast<float>(geometry_.pixelHeight) /
                     static_cast<float>(geometry_.windowHeight > 0 ? geometry_.windowHeight : 1);
    // The half unit moves to the window pixel's centre before scaling. With a 540 × 960 window on
    // a 1080 × 1920 drawable the scale is 2, so the top-left pixel (0, 0) becomes (1, 1919).
    return {(x + 0.5f) * sx, static_cast<float>(geometry_.pixelHeight) - (y + 0.5f) * sy};
}

// Touch positions are continuous, so no half pixel is added; y = 0.25 on a 1920-pixel-high
// drawable gives 1440.
Vector2 SdlEventTranslator::NormalisedToScreen(float x, float y) const {
    return {x * static_cast<float>(geometry_.pixelWidth), (1 - y) * static_cast<float>(geometry_.pixelHeight)};
}

int SdlEventTranslator::FingerDown(std::int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int id = 0;
    // The scan starts over after each clash because the map is ordered by SDL's finger, not by our
    // id, so an entry already passed may hold the next candidate. With ids 0 and 2 in use, 0
    // clashes, 1 is free and is returned.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [sdl, ours] : fingers_)
            if (ours == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_.emplace(finger, id);
    return id;
}

int SdlEventTranslator::FingerUp(std::int64_t finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return -1;
    const int id = it->second;
    // Erasing frees the id for the next finger that goes down.
    fingers_.erase(it);
    return id;
}

void SdlEventTranslator::Translate(const SDL_Event& event, Outcome& out) {
    switch (event.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                out.resized = true;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.input.push_back(InputEvent::MouseMove(
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || !KnownButton(event.button.button)) break;
            const Vector2 at = WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            out.input.push_back(event.type == SDL_MOUSEBUTTONDOWN
                                    ? InputEvent::MouseDown(at, Button(event.button.button))
                                    : InputEvent::MouseUp(at, Button(event.button.button)));
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            Vector2 notches{event.wheel.preciseX, event.wheel.preciseY};
            // SDL reports flipped scrolling with the signs reversed; negating undoes it.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches.x != 0 || notches.y != 0) out.input.push_back(InputEvent::Wheel(notches));
            break;
        }
        case SDL_FINGERDOWN:
            out.input.push_back(InputEvent::TouchBegin(FingerDown(event.tfinger.fingerId),
                                                       NormalisedToScreen(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            // Motion for a finger with no recorded down is dropped, so a TouchMove carries the id
            // of a touch still in the map.
            if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end())
                out.input.push_back(
                    InputEvent::TouchMove(it->second, NormalisedToScreen(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_FINGERUP:
            if (const int id = FingerUp(event.tfinger.fingerId); id >= 0)
                out.input.push_back(InputEvent::TouchEnd(id, NormalisedToScreen(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (!event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK))
                out.input.push_back(InputEvent::Back());
            // Held backspace repeats; enter does not.
            if (key == SDLK_BACKSPACE) out.input.push_back(InputEvent::Key(InputKey::Backspace));
            if (!event.key.repeat && (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2))
                out.input.push_back(InputEvent::Key(InputKey::Enter));
            break;
        }
        case SDL_TEXTINPUT: {
            // Committed text, typed or composed by an input method: UTF-8, NUL-terminated.
            const void* nul = std::memchr(event.text.text, 0, sizeof event.text.text);
            // The search is bounded by the array, so text that fills it without a terminator is
            // taken whole.
            const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - event.text.text)
                                           : sizeof event.text.text;
            if (length > 0) out.input.push_back(InputEvent::Text(std::string(event.text.text, length)));
            break;
        }
        default: break;
    }
}

SdlEventTranslator::Outcome SdlEventTranslator::PollAll() {
    Outcome out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
    return out;
}

}  // namespace tx
