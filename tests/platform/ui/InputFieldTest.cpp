// The text field: focus by tapping, typed text through the content type and the limit,
// backspace by characters, the placeholder, the focus frame and the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/EventSystem.h"
#include "platform/text/Utf8.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace tx {
namespace {

// Tests drive the field through the input queue rather than by calling it. Each helper feeds its
// events and then runs a frame, so the checks that follow see the state after that frame.
class InputFieldTest : public test::UiStage {
protected:
    // The two boxes must not overlap, or a tap meant for one could land on the other. The field
    // covers y 85 to 115 and Elsewhere y 10 to 30.
    InputFieldTest() {
        field = MakeField("Field", {50, 100});
        MakeImage("Elsewhere", {50, 20}, {80, 20});
        Frame();
    }

    // Builds a box with its text, placeholder, frame and caret and wires them up. The members
    // label, placeholder, focusFrame and caret are overwritten on each call, so they belong to the
    // field made last, while changes collects the values of every field made here.
    InputField* MakeField(const std::string& name, Vector2 centre) {
        Image* box = MakeImage(name, centre, {80, 30});
        auto* input = box->GetGameObject()->AddComponent<InputField>();
        label = Child<Text>("Text", box->GetTransform());
        label->SetFontSize(16);
        placeholder = Child<Text>("Placeholder", box->GetTransform());
        placeholder->SetText("请输入");
        focusFrame = Child<Image>("Frame", box->GetTransform());
        // The caret hangs under the label, not the box, so its anchored position is measured
        // within the label's rectangle.
        caret = Child<Image>("Caret", label->GetTransform());
        input->SetTextComponent(label);
        input->SetPlaceholder(placeholder);
        input->SetFocusFrame(focusFrame);
        input->SetCaret(caret);
        input->OnValueChanged().Subscribe([this](const std::string& v) { changes.push_back(v); });
        return input;
    }
    template <class T>
    static T* Child(const std::string& name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero size delta make the child exactly as large as
        // its parent.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return go->AddComponent<T>();
    }

    // Press and release go into separate frames, so a tap takes two frames in all.
    void Tap(Vector2 at) {
        InputQueue::Feed(InputEvent::MouseDown(at));
        Frame();
        InputQueue::Feed(InputEvent::MouseUp(at));
        Frame();
    }
    void Type(const std::string& text) {
        InputQueue::Feed(InputEvent::Text(text));
        Frame();
    }
    // All presses are queued before the single frame runs, so with times above 1 they arrive
    // together in that frame.
    void Press(InputKey key, int times = 1) {
        for (int i = 0; i < times; ++i) InputQueue::Feed(InputEvent::Key(key));
        Frame();
    }
    // A null component counts as off. Asking for the state in the hierarchy also catches a part
    // hidden through one of its parents.
    static bool On(const Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    Image* focusFrame = nullptr;
    Image* caret = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, ATapFocusesItAndATapElsewhereOrEnterDropsTheFocus) {
    Type("不算");
    EXPECT_EQ(field->Value(), "") << "text without the focus goes nowhere";
    EXPECT_FALSE(EventSystem::Get().WantsTextInput());
    EXPECT_FALSE(On(focusFrame));
    EXPECT_FALSE(On(caret));

    Tap({50, 100});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(EventSystem::Get().WantsTextInput()) << "the window would switch text input on";
    EXPECT_TRUE(On(focusFrame));
    EXPECT_TRUE(On(caret));
    Type("林小雨");
    EXPECT_EQ(field->Value(), "林小雨");

    Tap({50, 20});
    EXPECT_FALSE(field->IsFocused()) << "a tap elsewhere";
    EXPECT_FALSE(EventSystem::Get().WantsTextInput());
    EXPECT_FALSE(On(focusFrame));
    EXPECT_FALSE(On(caret));
    Type("又");
    EXPECT_EQ(field->Value(), "林小雨");

    std::vector<std::string> submitted;
    // Subscribed only after the tap elsewhere, so the list shows what Enter submits and says
    // nothing about losing the focus by a tap.
    field->OnSubmit().Subscribe([&](const std::string& v) { submitted.push_back(v); });
    Tap({50, 100});
    Press(InputKey::Enter);
    EXPECT_FALSE(field->IsFocused()) << "enter";
    EXPECT_EQ(submitted, (std::vector<std::string>{"林小雨"}));

    // Focused again first, since Enter has just dropped the focus and switching off an unfocused
    // field would prove nothing.
    Tap({50, 100});
    field->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(field->IsFocused()) << "switched off";
    EXPECT_EQ(EventSystem::Get().Focused(), nullptr);
    // Switched back on before the next tap, so that being not interactable is the only reason left
    // for refusing the focus.
    field->GetGameObject()->SetActive(true);
    field->SetInteractable(false);
    Tap({50, 100});
    EXPECT_FALSE(field->IsFocused()) << "not interactable";
}

TEST_F(InputFieldTest, TheFocusMovesBetweenFields) {
    InputField* second = MakeField("Second", {50, 160});
    Frame();
    Tap({50, 100});
    Type("甲");
    Tap({50, 160});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(second->IsFocused());
    Type("乙");
    EXPECT_EQ(field->Value(), "甲");
    EXPECT_EQ(second->Value(), "乙");
    Object::Destroy(second->GetGameObject());
    Frame();
    EXPECT_FALSE(EventSystem::Get().WantsTextInput()) << "a destroyed field gives the focus up";
}

TEST_F(InputFieldTest, TypedTextGoesThroughTheContentTypeAndTheLimit) {
    // A limit of 0 means no limit. The last number counts change notifications, not text events:
    // with limit 3, "林小" and "雨" each change the value and "好" is refused without a notification,
    // which makes 2 for three events.
    struct Case {
        const char* name;
        InputContentType type;
        int limit;
        std::vector<std::string> typed;  // one text event each
        std::string value;
        int changes;
    };
    const Case cases[] = {
        {"an input method's word", InputContentType::Standard, 0, {"林小雨"}, "林小雨", 1},
        {"the limit counts characters, not bytes", InputContentType::Standard, 3, {"林小", "雨", "好"}, "林小雨", 2},
        {"a word cut at the limit", InputContentType::Standard, 2, {"林小雨"}, "林小", 1},
        {"control characters and line breaks", InputContentType::Standard, 0, {"a\nb\tc\x7f"}, "abc", 1},
        {"malformed UTF-8", InputContentType::Standard, 0, {"\xff\xc3", "猫\x80"}, "猫", 1},
        {"four-byte characters", InputContentType::Standard, 0, {"\xF0\x9F\x98\x80"}, "\xF0\x9F\x98\x80", 1},
        {"an identity number with a small x",
         InputContentType::IdentityNumber,
         18,
         {"11010519491231002x"},
         "11010519491231002X",
         1},
        {"an identity number refuses letters, spaces and Chinese",
         InputContentType::IdentityNumber,
         18,
         {"1a2-3 林4", "abc"},
         "1234",
         1},
        {"an identity number of 19 digits",
         InputContentType::IdentityNumber,
         18,
         {"1234567890123456789"},
         "123456789012345678",
         1},
        {"digits only", InputContentType::Digits, 0, {"12X3"}, "123", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetValue("");
        Tap({50, 100});
        // Cleared only now, because emptying the value left by the previous case may itself notify
        // and would spoil the count.
        changes.clear();
        for (const std::string& text : c.typed) Type(text);
        EXPECT_EQ(field->Value(), c.value);
        EXPECT_EQ(static_cast<int>(changes.size()), c.changes);
        // The label must show the filtered value, not the raw text that was typed.
        EXPECT_EQ(label->GetText(), c.value);
    }
}

TEST_F(InputFieldTest, BackspaceRemovesOneWholeCharacter) {
    Tap({50, 100});
    Type("a林\xF0\x9F\x98\x80");
    changes.clear();
    // The three characters take one, three and four bytes in UTF-8, so the presses must remove
    // four bytes, then three, then one.
    const std::vector<std::string> after = {"a林", "a", ""};
    for (const std::string& expected : after) {
        Press(InputKey::Backspace);
        EXPECT_EQ(field->Value(), expected);
        EXPECT_EQ(Utf8::Length(field->Value()), Utf8::Decode(field->Value()).size());
    }
    // The same list serves as the expected notifications: one for each press, the last with the
    // empty string.
    EXPECT_EQ(changes, after);
    Press(InputKey::Backspace);
    EXPECT_EQ(changes.size(), after.size()) << "backspace on an empty field changes nothing";
    Type("身份");
    // Both presses must count although they share a frame; handling one key a frame would leave
    // "身".
    Press(InputKey::Backspace, 2);
    EXPECT_EQ(field->Value(), "") << "two presses in one frame";
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileTheValueIsEmpty) {
    EXPECT_TRUE(On(placeholder));
    Tap({50, 100});
    EXPECT_TRUE(On(placeholder)) << "focus alone does not hide it";
    Type("王");
    EXPECT_FALSE(On(placeholder));
    EXPECT_EQ(label->GetText(), "王");
    Press(InputKey::Backspace);
    EXPECT_TRUE(On(placeholder));
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(InputFieldTest, SetValueFollowsTheSameRules) {
    field->SetContentType(InputContentType::IdentityNumber);
    field->SetCharacterLimit(18);
    // Twenty characters go in: the small x becomes a capital and the limit of 18 then cuts off the
    // 99.
    field->SetValue("11010519491231002x99");
    EXPECT_EQ(field->Value(), "11010519491231002X");
    field->SetValueWithoutNotify("");
    // Only the first call is in the list, which shows that the silent one emptied the field
    // without a notification.
    EXPECT_EQ(changes, (std::vector<std::string>{"11010519491231002X"}));
    field->SetCharacterLimit(3);
    field->SetValue("123456");
    EXPECT_EQ(field->Value(), "123");
}

TEST_F(InputFieldTest, TheCaretStandsAfterTheTextAndBlinks) {
    Tap({50, 100});
    auto* caretRect = caret->GetGameObject()->GetComponent<RectTransform>();
    const float emptyX = caretRect->AnchoredPosition().x;
    Type("林小");
    const float afterTwo = caretRect->AnchoredPosition().x;
    // Two full-width characters at size 16 come to about 32 units; asking for just 20 leaves room
    // for the font's own advances.
    EXPECT_GT(afterTwo, emptyX + 20) << "two characters of 16 canvas units move it right";
    Type("雨");
    EXPECT_GT(caretRect->AnchoredPosition().x, afterTwo);
    // At 60 frames a second 120 frames are two seconds, so half-second phases give about 60 frames
    // each way. The bound of 40 leaves slack for where in a phase the count starts.
    int shown = 0, hidden = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        (On(caret) ? shown : hidden)++;
    }
    EXPECT_GT(shown, 40);
    EXPECT_GT(hidden, 40) << "it blinks every half second";
}

}  // namespace
}  // namespace tx
