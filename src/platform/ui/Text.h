#pragma once
// A text label: a Graphic that draws its text in its rectangle with the interface font.
//
// Sizes (font size, rectangle) are canvas units; the text is laid out and rasterised at the
// screen's pixel scale, so it stays sharp at every window size. The label's colour is the
// colour of text without a <color> tag; its alpha (and the canvas groups') fades the picture
// without rasterising it again. Rendered texts come from the engine's TextRenderer cache;
// the label also keeps its last picture, so an unchanged label costs a comparison per frame.
//
// With supportRichText the text's <color=…>, <b> and <size=N> tags style it (a plain label
// shows tags as typed). RichText is the rich label.
//
// As a LayoutSizeSource it reports its natural size (the longest unwrapped line, the height
// of all lines wrapped at the rectangle's width) to layout groups and size fitters.
//
// Content: "text", "fontSize", "fontStyle" (Normal, Bold), "alignment" (UpperLeft …
// LowerRight), "lineSpacing", "horizontalOverflow" (Wrap, Overflow), "verticalOverflow"
// (Truncate, Overflow), "bestFit", "bestFitMinSize", "bestFitMaxSize", "supportRichText",
// and the Graphic fields.
#include <memory>
#include <string>
#include <vector>

#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextSettings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace tx {

struct RenderedText;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };

class Text : public Graphic, public LayoutSizeSource {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow) { horizontalOverflow_ = overflow; }
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow overflow) { verticalOverflow_ = overflow; }
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minSize, int maxSize);
    bool SupportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool on) { supportRichText_ = on; }

    // The runs the label shows (tags parsed when rich), sizes in screen pixels.
    std::vector<TextRun> Runs() const;
    // The layout settings in canvas units for a box of `boxSize` (the rectangle's by default).
    TextSettings Settings() const;
    TextSettings SettingsFor(Vector2 boxSize, float pixelScale) const;
    // The label's text laid out in its rectangle, in canvas units.
    TextLayout Measure() const;
    // How many characters of the shown text (tags not counted) fit in the rectangle: the index
    // of the first character that is not shown.
    int VisibleCharacterCount() const;
    // The same for another text with this label's settings and rectangle.
    int VisibleCharacterCount(const std::string& text) const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void PopulateQuads(std::vector<UiQuad>& quads) const override;

    static void Reflect(TypeInfo<Text>& t);

private:
    std::vector<TextRun> RunsOf(const std::string& text, Color color, float pixelScale) const;

    std::string text_;
    int fontSize_ = 32;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    bool bestFit_ = false;
    int bestFitMinSize_ = 10;
    int bestFitMaxSize_ = 40;

protected:
    bool supportRichText_ = false;

private:
    // The last picture and what it was made from.
    mutable std::shared_ptr<const RenderedText> rendered_;
    mutable std::vector<TextRun> renderedRuns_;
    mutable TextSettings renderedSettings_;
    mutable bool warnedNothingShown_ = false;
};

// A text label whose tags are on by default.
class RichText : public Text {
public:
    RichText() { supportRichText_ = true; }
};

}  // namespace tx
