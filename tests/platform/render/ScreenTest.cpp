#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tx {
namespace {

// A phone with a 90 px notch at its top and a 60 px home bar at its bottom, held in each way.
TEST(ScreenTest, TheSafeAreaTurnsItsInsetsWithTheScreen) {
    struct Case {
        int width, height;
        ScreenOrientation orientation;  // set only when the shape alone does not say it
        bool set;
        ScreenRect area;
    };
    const Case cases[] = {
        {1080, 2400, ScreenOrientation::Portrait, false, {0, 60, 1080, 2250}},
        {2400, 1080, ScreenOrientation::LandscapeLeft, false, {90, 0, 2250, 1080}},  // the notch on the left
        {2400, 1080, ScreenOrientation::LandscapeRight, true, {60, 0, 2250, 1080}},  // the notch on the right
        {1080, 2400, ScreenOrientation::PortraitUpsideDown, true, {0, 90, 1080, 2250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        Engine engine;
        Screen& screen = Screen::Get();
        screen.SetSafeAreaInsets({0, 90, 0, 60});
        screen.SetScreenSize(c.width, c.height);
        if (c.set) screen.SetOrientation(c.orientation);
        EXPECT_EQ(screen.Orientation(), c.orientation);
        EXPECT_EQ(screen.SafeArea(), c.area);
    }
}

TEST(ScreenTest, InsetsOutliveAResizeAndASetRectangleDoesNot) {
    Engine engine;
    Screen& screen = Screen::Get();
    EXPECT_EQ(screen.SafeArea(), (ScreenRect{0, 0, 1080, 1920}));  // nothing said: the whole screen
    screen.SetSafeAreaInsets({10, 20, 30, 40});
    screen.SetScreenSize(500, 1000);
    EXPECT_EQ(screen.SafeArea(), (ScreenRect{10, 40, 460, 940}));
    screen.SetSafeArea({1, 2, 3, 4});
    EXPECT_EQ(screen.SafeArea(), (ScreenRect{1, 2, 3, 4}));
    screen.SetScreenSize(600, 1000);  // a resize drops the set rectangle, the insets stay
    EXPECT_EQ(screen.SafeArea(), (ScreenRect{10, 40, 560, 940}));
    screen.SetSafeAreaInsets({400, 0, 400, 0});  // more inset than screen: nothing is safe, nothing negative
    EXPECT_EQ(screen.SafeArea().width, 0);
    EXPECT_GE(screen.SafeArea().height, 0);
}

TEST(ScreenTest, InsetsAreReadFromFourNumbers) {
    ScreenInsets in;
    ASSERT_TRUE(ScreenInsets::Parse("0,90,0,60", in));
    EXPECT_EQ(in, (ScreenInsets{0, 90, 0, 60}));
    for (const char* bad : {"", "0,90,0", "0,90,0,60,1", "0,-1,0,0", "a,b,c,d", "0,,0,0", "1.5,0,0,0", "0,0,0,99999"}) {
        SCOPED_TRACE(bad);
        ScreenInsets untouched{1, 2, 3, 4};
        EXPECT_FALSE(ScreenInsets::Parse(bad, untouched));
        EXPECT_EQ(untouched, (ScreenInsets{1, 2, 3, 4}));
    }
}

}  // namespace
}  // namespace tx
