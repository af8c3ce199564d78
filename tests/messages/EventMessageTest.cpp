/*
 * Checks how event messages print, compare and match. A message carries a family (messageType) and
 * an event value that remembers which enumeration it came from, and the two are set independently,
 * so they can disagree. The tests use such mixed messages to separate the two forms of IsType, one
 * of which looks at the enumeration and the other only at the number, and then cover CheckMatch,
 * where one message serves as the pattern for another.
 */
#include <gtest/gtest.h>

#include "messages/EventMessage.h"

namespace tx {
namespace {

// Does not check that event belongs to type; the IsType tests rely on this to build mixed
// messages.
EventMessage Message(EventMessageType type, EventTypeValue event, std::string text = {}) {
    EventMessage m;
    m.messageType = type;
    m.eventType = event;
    m.passingString = std::move(text);
    return m;
}

TEST(EventMessage, ToStringNamesFamilyEventAndText) {
    EXPECT_EQ(Message(EventMessageType::BaseEventType, BaseEventType::SceneLoaded, "LevelScene2").ToString(),
              "<color=yellow>BaseEventType</color> - SceneLoaded:LevelScene2");
    EXPECT_EQ(Message(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel).ToString(),
              "<color=yellow>PanelMessageType</color> - NoticePanel:");
    // With no name to print, the number 2 takes its place; the colon stays although the text is
    // empty.
    EXPECT_EQ(
        Message(EventMessageType::PanelMessageType, EventTypeValue(EventMessageType::PanelMessageType, 2)).ToString(),
        "<color=yellow>PanelMessageType</color> - 2:");
}

TEST(EventMessage, IsTypeTaggedComparesEnumerationAndValue) {
    const EventMessage m = Message(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel);
    EXPECT_TRUE(m.IsType(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel));
    EXPECT_FALSE(m.IsType(EventMessageType::PanelMessageType, PanelMessageType::SettingPanel));
    // Same number, other enumeration: not the same event.
    EXPECT_FALSE(m.IsType(EventMessageType::PanelMessageType, BaseEventType::SceneInstantiated));          // also 5
    // The family says panel but the value comes from BaseEventType, so a panel event numbered 6
    // must not match it despite the equal number.
    const EventMessage mixed = Message(EventMessageType::PanelMessageType, BaseEventType::SceneReleased);  // value 6
    EXPECT_FALSE(
        mixed.IsType(EventMessageType::PanelMessageType, EventTypeValue(EventMessageType::PanelMessageType, 6)));
    // Here the event is the same and only the family differs, which is enough to refuse.
    EXPECT_FALSE(m.IsType(EventMessageType::BaseEventType, PanelMessageType::NoticePanel));
}

TEST(EventMessage, IsTypeByNumberComparesOnlyTheValue) {
    const EventMessage m = Message(EventMessageType::PanelMessageType, PanelMessageType::NoticePanel);
    EXPECT_TRUE(m.IsType(EventMessageType::PanelMessageType, 5));
    EXPECT_FALSE(m.IsType(EventMessageType::BaseEventType, 5));
    EXPECT_FALSE(m.IsType(EventMessageType::PanelMessageType, 4));
    // SceneInstantiated is 5 in the other enumeration. The number form accepts it, where the
    // tagged form tested above refuses the same kind of mix.
    const EventMessage other = Message(EventMessageType::PanelMessageType,
                                       BaseEventType::SceneInstantiated);  // 5, base
    EXPECT_TRUE(other.IsType(EventMessageType::PanelMessageType, 5));
}

TEST(EventMessage, CheckMatch) {
    struct Case {
        const char* what;
        EventMessage pattern;
        EventMessage message;
        bool matches;
    };
    // Fixes family and event, so the first five cases below differ in their text alone.
    const auto click = [](std::string s) {
        return Message(EventMessageType::PointerEventType, PointerEventType::PointerClick, std::move(s));
    };
    // In the last two cases the pattern's text is empty and would accept any text, so the refusal
    // can only come from the event or the family.
    const Case cases[] = {
        {"empty text is a wildcard", click(""), click("Button"), true},
        {"blank text is a wildcard", click("  \t"), click("Button"), true},
        {"equal text", click("Button"), click("Button"), true},
        {"case matters", click("a"), click("A"), false},
        {"other text", click("Button"), click("Button2"), false},
        {"other event", click(""), Message(EventMessageType::PointerEventType, PointerEventType::PointerDown), false},
        {"other family", click(""), Message(EventMessageType::BaseEventType, BaseEventType::AssetsLoaded), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.pattern.CheckMatch(c.message), c.matches) << c.what;
}

TEST(EventMessage, CopiesShareCallbacks) {
    int calls = 0;
    EventMessage m;
    // The lambda holds calls by reference, so running it through either message raises the same
    // counter, to 2 in the end.
    m.callback = [&] { ++calls; };
    EventMessage copy = m;
    copy.callback();
    m.callback();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tx
