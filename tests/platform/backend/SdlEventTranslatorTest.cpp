/*
 * Feeds hand-built SDL events through an SdlEventTranslator and checks the input events and the
 * quit and resize flags that come out. Translate runs a list of events into one Outcome. The
 * translator belongs to the fixture, so the fingers it tracks carry over between the events of a
 * test, while GoogleTest builds a new fixture, and so a new translator, for the next test. Mouse
 * points enter as window units from the top left and touches as fractions from 0 to 1; both leave
 * as drawable pixels from the lower left.
 */
#include "platform/backend/SdlEventTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace tx {
namespace {

// A window of 100 × 200 window units whose drawable is 200 × 400 pixels (a high-DPI display).
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // Width and height differ and the drawable is twice the window, so a swapped axis or a
    // forgotten scale shows in the expected numbers.
    SdlEventTranslatorTest() { translator.SetGeometry({100, 200, 200, 400}); }

    // Each call starts a fresh Outcome, so its indexes and flags cover this list alone; events
    // that yield nothing take up no index.
    SdlEventTranslator::Outcome Translate(std::initializer_list<SDL_Event> events) {
        SdlEventTranslator::Outcome out;
        for (const SDL_Event& e : events) translator.Translate(e, out);
        return out;
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
    // x and y are fractions of the window, not window units.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Only the precise fields are set, so an expected wheel of 0.5 must come from them.
    static SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = x;
        e.wheel.preciseY = y;
        e.wheel.direction = direction;
        return e;
    }

    SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, MousePointsBecomeDrawablePixelsFromTheLowerLeft) {
    // Window units are moved half a unit to the centre and scaled by 2: (0, 0) gives x = 0.5 × 2 =
    // 1 and y = 400 - 0.5 × 2 = 399, and (50, 100) gives (101, 199). Five events give four inputs,
    // because the X1 button is dropped.
    const auto out = Translate(
        {Button(SDL_MOUSEBUTTONDOWN, 0, 0), Motion(99, 199), Button(SDL_MOUSEBUTTONUP, 50, 100, SDL_BUTTON_RIGHT),
         Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE), Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1)});
    ASSERT_EQ(out.input.size(), 4u);
    EXPECT_EQ(out.input[0].type, InputEventType::MouseDown);
    EXPECT_EQ(out.input[0].position, (Vector2{1, 399}));  // the top-left window pixel's centre
    EXPECT_EQ(out.input[1].type, InputEventType::MouseMove);
    EXPECT_EQ(out.input[1].position, (Vector2{199, 1}));
    EXPECT_EQ(out.input[2].type, InputEventType::MouseUp);
    EXPECT_EQ(out.input[2].button, PointerButton::Right);
    EXPECT_EQ(out.input[2].position, (Vector2{101, 199}));
    EXPECT_EQ(out.input[3].button, PointerButton::Middle);
    EXPECT_FALSE(out.quit);
}

TEST_F(SdlEventTranslatorTest, TouchesGetSmallIdsAndMouseEventsMadeFromTouchesAreDropped) {
    const SDL_FingerID a = 7001, b = 7002, c = 7003;
    // Touches scale without the half-unit shift: (0.25, 0.75) gives 0.25 × 200 = 50 and (1 - 0.75)
    // × 400 = 100. The two mouse events repeat the first touch and would count it twice. Finger
    // 9999 was not pressed, so its move and lift give nothing.
    auto out = Translate({Finger(SDL_FINGERDOWN, a, 0.25f, 0.75f),
                          Button(SDL_MOUSEBUTTONDOWN, 25, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                          Motion(25, 150, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, b, 0.5f, 0.5f),
                          Finger(SDL_FINGERMOTION, a, 0.5f, 1.0f), Finger(SDL_FINGERUP, a, 0.5f, 1.0f),
                          Finger(SDL_FINGERDOWN, c, 0, 0), Finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f),
                          Finger(SDL_FINGERUP, 9999, 0.1f, 0.1f)});
    struct Expected {
        InputEventType type;
        int id;
        Vector2 at;
    };
    const std::vector<Expected> expected{{InputEventType::TouchBegin, 0, {50, 100}},
                                         {InputEventType::TouchBegin, 1, {100, 200}},
                                         {InputEventType::TouchMove, 0, {100, 0}},
                                         {InputEventType::TouchEnd, 0, {100, 0}},
                                         {InputEventType::TouchBegin, 0, {0, 400}}};  // the freed id is taken again
    ASSERT_EQ(out.input.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out.input[i].type, expected[i].type) << i;
        EXPECT_EQ(out.input[i].touchId, expected[i].id) << i;
        // Exact comparison works because the fractions that reach the output are exact in binary
        // floating point.
        EXPECT_EQ(out.input[i].position, expected[i].at) << i;
    }
    EXPECT_EQ(translator.FingersDown(), 2u);
}

TEST_F(SdlEventTranslatorTest, KeysWheelAndWindowEvents) {
    // Seven events give four inputs: the repeated Escape, the letter and the zero wheel step are
    // dropped.
    const auto out = Translate({Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_AC_BACK), Key(SDLK_a), Wheel(0, 1),
                                Wheel(0.5f, -2, SDL_MOUSEWHEEL_FLIPPED), Wheel(0, 0)});
    ASSERT_EQ(out.input.size(), 4u);
    EXPECT_EQ(out.input[0].type, InputEventType::Back);
    EXPECT_EQ(out.input[1].type, InputEventType::Back);  // a held key does not repeat it
    EXPECT_EQ(out.input[2].wheel, (Vector2{0, 1}));
    EXPECT_EQ(out.input[3].wheel, (Vector2{-0.5f, 2}));  // natural scrolling turned back
    EXPECT_FALSE(out.quit);
    EXPECT_FALSE(out.resized);

    EXPECT_TRUE(Translate({Window(SDL_WINDOWEVENT_SIZE_CHANGED)}).resized);
    EXPECT_TRUE(Translate({Window(SDL_WINDOWEVENT_CLOSE)}).quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Translate({quit}).quit);
}

TEST_F(SdlEventTranslatorTest, CommittedTextAndEditingKeysForTextFields) {
    auto textEvent = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // strncpy fills the unused part of its range with zeros, so "" gives an empty text; the
        // limit leaves the array's last byte untouched.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    };
    SDL_Event full = textEvent("");
    std::memset(full.text.text, 'a', sizeof full.text.text);  // no terminating NUL: read to the end
    // Eight events give six inputs: the empty text and the repeated Return drop out, while the
    // repeated Backspace stays.
    const auto out = Translate({textEvent("林小雨"), textEvent(""), Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, 1),
                                Key(SDLK_RETURN), Key(SDLK_RETURN, 1), Key(SDLK_KP_ENTER), full});
    ASSERT_EQ(out.input.size(), 6u);
    EXPECT_EQ(out.input[0].type, InputEventType::Text);
    EXPECT_EQ(out.input[0].text, "林小雨");  // an input method's word comes whole; an empty one not at all
    for (int i : {1, 2}) {
        EXPECT_EQ(out.input[i].type, InputEventType::Key);
        EXPECT_EQ(out.input[i].key, InputKey::Backspace) << "a held backspace repeats";
    }
    EXPECT_EQ(out.input[3].key, InputKey::Enter);
    EXPECT_EQ(out.input[4].key, InputKey::Enter) << "the keypad's enter; a held enter does not repeat";
    EXPECT_EQ(out.input[5].text, std::string(sizeof full.text.text, 'a'));
}

}  // namespace
}  // namespace tx
