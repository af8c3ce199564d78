#pragma once
// An engine with the interface fonts, and helpers to lay out text and read back its lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace tx::test {

class TextStage : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override { ASSERT_TRUE(fonts.Available()) << fonts.LastError(); }

    TextSettings Box(int width, int height) const {
        TextSettings settings;
        settings.fontSize = kSize;
        settings.width = width;
        settings.height = height;
        return settings;
    }

    TextLayout Lay(const std::string& text, const TextSettings& settings) {
        return TextLayout::Build(fonts, ParseRich(text), settings);
    }

    // The natural width of a one-line text at the test size.
    int Width(const std::string& text) { return Lay(text, Box(100000, 100000)).preferredWidth; }
    int LineHeight() { return fonts.Get(FontWeight::Regular, kSize)->LineHeight(); }

    // The shown lines as text, without their trailing spaces and "\n".
    static std::vector<std::string> LinesOf(const TextLayout& layout, const std::string& shownText) {
        const std::u32string text = Utf8::Decode(shownText);
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines) {
            std::u32string part = text.substr(line.firstCharacter, line.characterCount);
            while (!part.empty() && (part.back() == U' ' || part.back() == U'\n')) part.pop_back();
            lines.push_back(Utf8::Encode(part));
        }
        return lines;
    }

    Engine engine;
    FontLibrary& fonts = engine.Service<FontLibrary>();
};

}  // namespace tx::test
