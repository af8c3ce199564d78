/*
 * Keeps a string within a content type and a character limit, and mirrors it in a label, a
 * placeholder, a focus frame and a blinking caret. New text goes through Filtered, which asks
 * Accept about each character; an announced change then ends in Changed, which refreshes the parts
 * through Show before it tells subscribers. Focus belongs to the EventSystem: Focus and Unfocus
 * ask it for a change, and OnFocusChanged records the answer in focused_, which gates typing, keys
 * and the caret. Update advances the blink and drops the focus once the field stops being
 * interactable.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLocator.h"

namespace tx {
namespace {

// Covers the C0 and C1 control ranges with DEL, the Unicode line and paragraph separators, and the
// decoder's replacement character.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == Utf8::kReplacement;
}

// Shows or hides a part of the field (never the field's own object).
void ShowPart(const Graphic* part, const GameObject* field, bool on) {
    // Switching off the field's own object would disable the field itself, and OnDisable would
    // then drop the focus.
    if (!part || part->GetGameObject() == field) return;
    GameObject* object = part->GetGameObject();
    if (object->ActiveSelf() != on) object->SetActive(on);
}

}  // namespace

void InputField::Reflect(TypeInfo<InputField>& t) {
    // This binds the raw member, so a starting text skips the content type and limit until Start
    // filters it.
    t.Field("text", &InputField::value_);
    t.Field("characterLimit", &InputField::characterLimit_);
    t.Field("contentType", &InputField::contentType_);
    t.Field("textComponent", &InputField::textComponent_);
    t.Field("placeholder", &InputField::placeholder_);
    t.Field("focusFrame", &InputField::focusFrame_);
    t.Field("caret", &InputField::caret_);
    t.Field("caretBlinkSeconds", &InputField::caretBlinkSeconds_);
}

// Zero can safely mean "refused" because U+0000 is itself a control character and never gets
// through.
char32_t InputField::Accept(InputContentType type, char32_t c) {
    if (IsControl(c)) return 0;
    switch (type) {
        case InputContentType::Standard: return c;
        case InputContentType::Digits: return c >= U'0' && c <= U'9' ? c : 0;
        case InputContentType::IdentityNumber:
            if (c >= U'0' && c <= U'9') return c;
            return c == U'x' || c == U'X' ? U'X' : 0;
    }
    return 0;
}

// Refused characters do not count towards the limit: with Digits and a limit of 2, "1a23" gives
// "12".
std::string InputField::Filtered(std::string_view text) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // A malformed byte decodes as the replacement character, which is refused.
        const char32_t accepted = Accept(contentType_, Utf8::Next(text, pos));
        if (!accepted) continue;
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
        Utf8::Append(out, accepted);
        ++count;
    }
    return out;
}

std::size_t InputField::Length() const { return Utf8::Length(value_); }

void InputField::SetValue(std::string_view value) {
    std::string filtered = Filtered(value);
    // The comparison uses the filtered text, so setting "12a" on a Digits field that holds "12"
    // announces nothing.
    if (filtered == value_) return;
    value_ = std::move(filtered);
    Changed();
}

void InputField::SetValueWithoutNotify(std::string_view value) {
    value_ = Filtered(value);
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Running the current value through SetValue cuts it to the new limit and announces it only if
    // it got shorter. Raising the limit later does not bring cut characters back.
    SetValue(value_);
}

void InputField::SetContentType(InputContentType type) {
    contentType_ = type;
    // The value is converted as well as cut: "x1" becomes "X1" when the type changes to
    // IdentityNumber.
    SetValue(value_);
}

bool InputField::Append(std::string_view utf8) {
    const std::string added = Filtered(utf8);
    if (added.empty()) return false;
    if (characterLimit_ > 0) {
        // Taking the smaller of length and limit keeps the unsigned subtraction from wrapping when
        // the value is already over the limit. With a limit of 5 and 3 characters present, room is
        // 2, so typing "abcd" adds "ab".
        const std::size_t room = static_cast<std::size_t>(characterLimit_) -
                                 std::min(Length(), static_cast<std::size_t>(characterLimit_));
        if (room == 0) return false;
        value_ += Utf8::Take(added, room);
    } else {
        value_ += added;
    }
    return true;
}

void InputField::Changed() {
    // Restarting the blink keeps the caret visible right after each edit.
    blink_ = 0;
    Show();
    onValueChanged_.OnNext(value_);
}

bool InputField::Focus() {
    if (!IsActiveAndEnabled() || IsDestroyPending() || !IsInteractable()) return false;
    EventSystem::Get().SetFocus(GetGameObject());
    // The result is what OnFocusChanged recorded during SetFocus, not merely that the request was
    // made.
    return focused_;
}

void InputField::Unfocus() {
    EventSystem& events = EventSystem::Get();
    if (events.Focused() == GetGameObject()) events.SetFocus(nullptr);
    // Covers a field that still thinks it is focused though the event system's focus is elsewhere;
    // if SetFocus already reported the loss, this is skipped.
    if (focused_) OnFocusChanged(false);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = Ref<Text>(text);
    Show();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = Ref<Graphic>(graphic);
    Show();
}

void InputField::SetFocusFrame(Graphic* graphic) {
    focusFrame_ = Ref<Graphic>(graphic);
    Show();
}

void InputField::SetCaret(Graphic* caret) {
    caret_ = Ref<Graphic>(caret);
    Show();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || PressMovedAway(data)) return;
    Focus();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    if (Append(utf8)) Changed();
}

void InputField::OnKeyInput(InputKey key) {
    if (!focused_ || !IsInteractable()) return;
    switch (key) {
        case InputKey::Backspace: {
            const std::size_t length = Length();
            if (length == 0) return;
            // Cutting at the byte offset of the last code point removes it whole: "né" is 3 bytes
            // and 2 characters, so it is resized to 1 byte.
            value_.resize(Utf8::ByteOffset(value_, length - 1));
            Changed();
            break;
        }
        case InputKey::Enter: {
            // The copy is taken before the focus drops, so subscribers get the value as it was at
            // Enter. Announcing last lets a subscriber focus the field again without that being
            // undone here.
            const std::string submitted = value_;
            Unfocus();
            onSubmit_.OnNext(submitted);
            break;
        }
    }
}

void InputField::OnFocusChanged(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    blink_ = 0;
    Show();
}

bool InputField::TextInputArea(Vector2& min, Vector2& max) const {
    const std::optional<Rect> rect = UiLocator::ScreenRectOf(GetGameObject());
    if (!rect) return false;
    min = rect->Min();
    max = rect->Max();
    return true;
}

void InputField::Start() {
    // Cleans the starting text without announcing a change.
    value_ = Filtered(value_);
    Show();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) {
        Unfocus();
        return;
    }
    if (!focused_ || !caret_) return;
    blink_ += Engine::Current().UnscaledDeltaTime();
    const double period = caretBlinkSeconds_;
    // Even periods show the caret and odd ones hide it: at 0.5 seconds, a blink_ of 0.7 falls in
    // period 1, so it is off. A period of zero or less keeps it on and avoids the division.
    const bool on = !(period > 0) || static_cast<long>(blink_ / period) % 2 == 0;
    PlaceCaret();
    ShowCaret(on);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::OnDestroy() {
    if (focused_) {
        // Cleared first so that a focus-loss callback from SetFocus returns early instead of
        // refreshing the parts during destruction. The engine and the event system are looked up
        // with null checks because either may be absent by now.
        focused_ = false;
        if (Engine* engine = Engine::TryCurrent())
            if (EventSystem* events = engine->FindService<EventSystem>())
                if (events->Focused() == GetGameObject()) events->SetFocus(nullptr);
    }
    onValueChanged_.OnCompleted();
    onSubmit_.OnCompleted();
}

void InputField::Show() {
    const GameObject* self = GetGameObject();
    // The label must get the value before PlaceCaret runs, since the caret position is measured
    // from the label's text.
    if (Text* text = textComponent_.Get()) text->SetText(value_);
    ShowPart(placeholder_.Get(), self, value_.empty());
    ShowPart(focusFrame_.Get(), self, focused_);
    if (focused_) PlaceCaret();
    ShowCaret(focused_);
}

void InputField::ShowCaret(bool on) { ShowPart(caret_.Get(), GetGameObject(), on && focused_); }

// The caret stands after the last character of the last line, as tall as that line; with no
// text, where the label's alignment would start a line.
void InputField::PlaceCaret() {
    Graphic* caret = caret_.Get();
    Text* text = textComponent_.Get();
    if (!caret || !text) return;
    RectTransform* caretRect = caret->GetGameObject()->GetComponent<RectTransform>();
    const RectTransform* textRect = text->GetGameObject()->GetComponent<RectTransform>();
    if (!caretRect || !textRect) return;
    if (caret->GetTransform()->Parent() != text->GetTransform()) {
        // Update comes here every frame while focused, so the flag limits the warning to one per
        // field.
        if (!warnedCaretParent_)
            Log::Warning("InputField \"" + GetTransform()->Path() +
                         "\": the caret is not a child of the text label; it is shown but not moved along the text");
        warnedCaretParent_ = true;
        return;
    }
    const Vector2 box = textRect->Size();
    const TextSettings settings = text->Settings();
    // Layout units per local unit. With a box 200 wide and a layout width of 400 the scale is 2,
    // so a line ending at 100 puts x at 50.
    const float scale = box.x > 0 && settings.width > 0 ? static_cast<float>(settings.width) / box.x : 1.0f;
    const float fontHeight = static_cast<float>(text->FontSize()) * 1.25f;
    float x = 0, top = 0, height = fontHeight;
    const TextLayout layout = value_.empty() ? TextLayout{} : text->Measure();
    if (!layout.lines.empty()) {
        const TextLine& line = layout.lines.back();
        x = static_cast<float>(line.x + line.width) / scale;
        top = static_cast<float>(line.y) / scale;
        height = static_cast<float>(line.height) / scale;
    } else {
        // With no line to measure, the height is 1.25 times the font size: size 24 gives 30, and
        // Middle in a box 40 high puts top at 5.
        switch (settings.horizontalAlign) {
            case HorizontalAlign::Left: x = 0; break;
            case HorizontalAlign::Center: x = box.x / 2; break;
            case HorizontalAlign::Right: x = box.x; break;
        }
        switch (settings.verticalAlign) {
            case VerticalAlign::Top: top = 0; break;
            case VerticalAlign::Middle: top = (box.y - height) / 2; break;
            case VerticalAlign::Bottom: top = box.y - height; break;
        }
    }
    const float width = std::max(2.0f, caretRect->SizeDelta().x);
    // Pinning both anchors to the label's upper-left corner makes sizeDelta the caret's actual
    // size and lets the position be given from that corner. Y grows upwards, hence the negated
    // top.
    caretRect->SetAnchors({0, 1}, {0, 1});
    caretRect->SetPivot({0, 1});
    caretRect->SetSizeDelta({width, height});
    caretRect->SetAnchoredPosition({x + 2, -top});
}

}  // namespace tx
