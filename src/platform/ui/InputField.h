#pragma once
// A one-line text field. A tap on it gives it the keyboard focus (EventSystem::SetFocus); while
// focused it takes the committed text and the editing keys of the window system or a script:
// typed characters are appended (each checked against the content type, up to the character
// limit, counted in characters, not bytes), backspace removes the last character (one code
// point, never part of one), enter drops the focus and announces onSubmit. A press elsewhere,
// switching the field off or making it not interactable drops the focus too.
//
// The text label (`textComponent`) shows the value; while the value is empty the
// `placeholder` shows instead. While focused the `focusFrame` shows and the `caret` blinks
// after the last character (the caret's parent must be the text label's object, so it can be
// placed along the laid-out line).
//
// Content types: Standard takes any printable character (no control characters, no line
// breaks); Digits takes 0-9; IdentityNumber takes 0-9 and X (a typed "x" becomes "X"). A
// refused character is dropped and the rest of the typed text still goes in. SetValue applies
// the same rules (a value that breaks them is cut down to what they let in).
//
// Every change of the value announces onValueChanged with the new value, except
// SetValueWithoutNotify. The field never logs its value: it may hold personal data.
//
// Content: "text" (the starting value), "characterLimit" (0: none), "contentType"
// (Standard, Digits, IdentityNumber), "textComponent" (a Text), "placeholder" (a Graphic),
// "focusFrame" (a Graphic), "caret" (a Graphic), "caretBlinkSeconds" (default 0.5; 0 keeps
// it on), and the Selectable fields.
#include <string>
#include <string_view>

#include "platform/input/PointerClickHandler.h"
#include "platform/input/TextInputHandler.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Selectable.h"

namespace tx {

class Text;

enum class InputContentType { Standard, Digits, IdentityNumber };

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
public:
    InputField() = default;

    const std::string& Value() const { return value_; }
    // Sets the value through the content type and the limit; announces a change.
    void SetValue(std::string_view value);
    void SetValueWithoutNotify(std::string_view value);
    // Characters (code points) in the value.
    std::size_t Length() const;
    Observable<std::string> OnValueChanged() const { return onValueChanged_.AsObservable(); }
    // Enter was pressed while focused: the value then.
    Observable<std::string> OnSubmit() const { return onSubmit_.AsObservable(); }

    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType type);
    // The character as the content type takes it (IdentityNumber: "x" → "X"), or 0 when refused.
    static char32_t Accept(InputContentType type, char32_t c);

    bool IsFocused() const { return focused_; }
    // Takes the keyboard focus (only while active and interactable); Unfocus gives it up.
    bool Focus();
    void Unfocus();

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);
    Graphic* FocusFrame() const { return focusFrame_.Get(); }
    void SetFocusFrame(Graphic* graphic);
    Graphic* Caret() const { return caret_.Get(); }
    void SetCaret(Graphic* caret);

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyInput(InputKey key) override;
    void OnFocusChanged(bool focused) override;
    bool TextInputArea(Vector2& min, Vector2& max) const override;

    static void Reflect(TypeInfo<InputField>& t);

protected:
    bool MovingCancelsPress() const override { return true; }
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The value with the content type and limit applied.
    std::string Filtered(std::string_view text) const;
    // Appends what the rules let in; true when anything went in.
    bool Append(std::string_view utf8);
    void Changed();
    void Show();
    void PlaceCaret();
    void ShowCaret(bool on);

    std::string value_;
    int characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Graphic> focusFrame_;
    Ref<Graphic> caret_;
    float caretBlinkSeconds_ = 0.5f;

    bool focused_ = false;
    double blink_ = 0;
    bool warnedCaretParent_ = false;
    Subject<std::string> onValueChanged_;
    Subject<std::string> onSubmit_;
};

}  // namespace tx
