/*
 * Lays a label's text out in screen pixels and hands the picture to the canvas as one quad in
 * canvas units. Runs and SettingsFor turn the label's fields into pixel-sized input; Measure
 * builds a layout from it for the size and character-count queries, while PopulateQuads renders
 * it. The last picture is kept with the runs and settings it came from, so anything that changes
 * the look must be part of one of them or be applied to the quad.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Affine2D.h"
#include "platform/scene/Transform.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/RectTransform.h"

namespace tx {
namespace {

// Takes the column of the anchor, as VerticalOf takes the row: LowerCenter gives Center here and
// Bottom there.
HorizontalAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return HorizontalAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return HorizontalAlign::Right;
        default: return HorizontalAlign::Left;
    }
}

VerticalAlign VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return VerticalAlign::Middle;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return VerticalAlign::Bottom;
        default: return VerticalAlign::Top;
    }
}

// Rounds to the nearest pixel; zero and negative products give 0, so callers that need a usable
// size raise it to 1.
int Pixels(float units, float scale) {
    const float v = units * scale;
    return v > 0 ? static_cast<int>(std::lround(v)) : 0;
}

// The label's box in pixels: never smaller than its rectangle, and grown as much as the font
// grew by rounding its pixel size up (34 units at 2/3 of a pixel each: a 23-pixel font, 1.5 %
// more than 22.67), so that text that fits its rectangle at one window size fits at every size.
int BoxPixels(float units, float scale, float fontScale) {
    // The larger scale wins, so a font that was rounded down does not shrink the box. At 2/3 pixel
    // per unit a 34-unit font has the scale 23/34, and 300 units become 202.94, then 203 pixels.
    // The 0.01 keeps float noise such as 200.004 from costing a whole extra pixel.
    const float v = units * std::max(scale, fontScale);
    return v > 0 ? static_cast<int>(std::ceil(v - 0.01f)) : 0;
}

// Screen pixels per canvas unit along the label's x axis (1 when it cannot be told).
float PixelScaleOf(const Graphic& g) {
    const float s = g.RectToScreen().axisX.Magnitude();
    return s > 1e-4f && std::isfinite(s) ? s : 1.0f;
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    bestFitMinSize_ = minSize;
    bestFitMaxSize_ = maxSize;
}

// Only positive run sizes are scaled, and they stay at least 1: size 1 at scale 0.4 rounds to 0
// and is raised to 1.
std::vector<TextRun> Text::RunsOf(const std::string& text, Color color, float pixelScale) const {
    TextStyle style;
    style.color = color;
    style.bold = fontStyle_ == FontStyle::Bold;
    std::vector<TextRun> runs = supportRichText_ ? ParseRich(text, style) : PlainRuns(text, style);
    // <size=N> is in canvas units like the label's own size.
    for (TextRun& run : runs)
        if (run.style.size > 0) run.style.size = std::max(1, Pixels(static_cast<float>(run.style.size), pixelScale));
    return runs;
}

// Alpha is fixed at 1 so that a fading label still equals renderedRuns_ and keeps its picture.
std::vector<TextRun> Text::Runs() const {
    Color c = DrawnColor();
    c.a = 1;  // the alpha fades the picture when drawing
    return RunsOf(text_, c, PixelScaleOf(*this));
}

TextSettings Text::SettingsFor(Vector2 boxSize, float pixelScale) const {
    TextSettings s;
    s.fontSize = std::max(1, Pixels(static_cast<float>(fontSize_), pixelScale));
    // The scale the font really got after rounding; a font size of 0 or less takes the plain
    // scale, which avoids dividing by zero.
    const float fontScale = fontSize_ > 0 ? static_cast<float>(s.fontSize) / static_cast<float>(fontSize_) : pixelScale;
    s.width = BoxPixels(boxSize.x, pixelScale, fontScale);
    s.height = BoxPixels(boxSize.y, pixelScale, fontScale);
    s.horizontalAlign = HorizontalOf(alignment_);
    s.verticalAlign = VerticalOf(alignment_);
    s.lineSpacing = lineSpacing_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.bestFit = bestFit_;
    s.bestFitMinSize = std::max(1, Pixels(static_cast<float>(bestFitMinSize_), pixelScale));
    // Keeps the range ordered whatever SetBestFit was given: 20 and 10 at scale 1 become 20 and
    // 20.
    s.bestFitMaxSize = std::max(s.bestFitMinSize, Pixels(static_cast<float>(bestFitMaxSize_), pixelScale));
    return s;
}

TextSettings Text::Settings() const {
    const RectTransform* rect = GetRectTransform();
    return SettingsFor(rect ? rect->Size() : Vector2{}, PixelScaleOf(*this));
}

TextLayout Text::Measure() const { return TextLayout::Build(FontLibrary::Get(), Runs(), Settings()); }

int Text::VisibleCharacterCount() const { return Measure().visibleCharacterCount; }

int Text::VisibleCharacterCount(const std::string& text) const {
    return TextLayout::Build(FontLibrary::Get(), RunsOf(text, Color::White(), PixelScaleOf(*this)), Settings())
        .visibleCharacterCount;
}

// The layout is in pixels, so dividing gives canvas units: 300 pixels at scale 1.5 are 200 units.
float Text::PreferredWidth() const { return static_cast<float>(Measure().preferredWidth) / PixelScaleOf(*this); }

float Text::PreferredHeight() const { return static_cast<float>(Measure().preferredHeight) / PixelScaleOf(*this); }

void Text::PopulateQuads(std::vector<UiQuad>& quads) const {
    if (text_.empty()) return;
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const float scale = PixelScaleOf(*this);
    std::vector<TextRun> runs = Runs();
    const TextSettings settings = SettingsFor(rect->Size(), scale);
    if (!rendered_ || !(runs == renderedRuns_) || !(settings == renderedSettings_)) {
        rendered_ = TextRenderer::Get().Render(runs, settings);
        renderedRuns_ = std::move(runs);
        renderedSettings_ = settings;
    }
    // Warns once per label, and only when a font is available, so that a missing font is not
    // reported as a rectangle that is too small.
    if (rendered_->layout.lines.empty() && !warnedNothingShown_ && FontLibrary::Get().Available()) {
        warnedNothingShown_ = true;
        Log::Warning("Text: " + (GetTransform() ? GetTransform()->Path() : std::string("?")) +
                     ": not even the first line fits the rectangle (font size " + std::to_string(fontSize_) + ", " +
                     std::to_string(static_cast<int>(rect->Size().x)) + "x" +
                     std::to_string(static_cast<int>(rect->Size().y)) + "); nothing is shown");
    }
    const TextImage& image = rendered_->image;
    if (image.Empty()) return;

    // The picture's place in the box (pixels from the top-left, y down) → rectangle-centred
    // canvas units (y up).
    const Vector2 size = rect->Size();
    const float w = static_cast<float>(image.width) / scale, h = static_cast<float>(image.height) / scale;
    // With scale 1.5 and a 200 x 100 rectangle, a 60 x 30 picture at left 30, top 15 measures 40 x
    // 20 units; its centre lands at x = -100 + (20 + 20) = -60 and y = 50 - (10 + 10) = 30.
    const float cx = -size.x * 0.5f + (static_cast<float>(image.left) / scale + w * 0.5f);
    const float cy = size.y * 0.5f - (static_cast<float>(image.top) / scale + h * 0.5f);

    UiQuad quad = RectQuad();
    quad.toScreen.origin = quad.toScreen.Apply({cx, cy});
    quad.size = {w, h};
    quad.image = ImageView{image.rgba.data(), image.width, image.height};
    // The text colour is already in the pixels; tinting with it again would multiply it twice.
    quad.tint = {1, 1, 1, DrawnColor().a};
    quads.push_back(quad);
}

void Text::Reflect(TypeInfo<Text>& t) {
    t.Field("text", &Text::text_);
    t.Field("fontSize", &Text::fontSize_);
    t.Field("fontStyle", &Text::fontStyle_);
    t.Field("alignment", &Text::alignment_);
    t.Field("lineSpacing", &Text::lineSpacing_);
    t.Field("horizontalOverflow", &Text::horizontalOverflow_);
    t.Field("verticalOverflow", &Text::verticalOverflow_);
    t.Field("bestFit", &Text::bestFit_);
    t.Field("bestFitMinSize", &Text::bestFitMinSize_);
    t.Field("bestFitMaxSize", &Text::bestFitMaxSize_);
    t.Field("supportRichText", &Text::supportRichText_);
}

}  // namespace tx
