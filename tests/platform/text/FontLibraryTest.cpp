/*
 * Checks which font files FontLibrary opens and what TextRenderer draws with them, including when
 * a file cannot be used. The tests pick the file through an environment variable, set before the
 * service is asked for, or through SetFontFile. Two small scope guards support this: one collects
 * error lines from the log, the other restores the variable, so that a test leaves nothing behind
 * for the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextRenderer.h"

namespace tx {
namespace {

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    // The listener captures this, so the object has to stay where it was built. The text arrives
    // as a view and is stored as a string of its own.
    ErrorLog()
        : id_(Log::AddListener([this](LogLevel level, std::string_view text) {
              if (level == LogLevel::Error) lines.emplace_back(text);
          })) {}
    // Without this the log would go on calling a lambda whose object is gone.
    ~ErrorLog() { Log::RemoveListener(id_); }
    std::vector<std::string> lines;

private:
    std::uint64_t id_;
};

// Sets an environment variable for one test.
class ScopedEnvironment {
public:
    // Keeps the name as a bare pointer, so the name must outlive this object.
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // The old value is copied, since the setenv below may invalidate the pointer from getenv.
        // hadOld_ tells a variable that was set but empty from one that was not set, and the
        // destructor puts back either state.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(FontLibraryTest, OpensTheSimplifiedChineseFaceOfTheCollection) {
    Engine engine;
    ScopedEnvironment noOverride(FontLibrary::kFontEnvironmentVariable, "");
    FontLibrary& fonts = engine.Service<FontLibrary>();
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        Font* font = fonts.Get(weight, 24);
        ASSERT_NE(font, nullptr) << fonts.LastError();
        EXPECT_NE(font->FamilyName().find("SC"), std::string::npos) << font->FamilyName();
        EXPECT_NE(fonts.FaceIndex(weight), 0);  // face 0 is the Japanese one
        EXPECT_TRUE(font->HasGlyph(U'这'));
        // The font must yield actual pixels, which goes further than listing the character.
        EXPECT_FALSE(font->RenderGlyph(U'这').coverage.empty());
        EXPECT_GT(font->LineHeight(), 24);
    }
    EXPECT_EQ(fonts.Get(FontWeight::Regular, 24), fonts.Get(FontWeight::Regular, 24));  // kept per (weight, size)
    EXPECT_NE(fonts.Get(FontWeight::Regular, 24), fonts.Get(FontWeight::Regular, 25));
    // Regular 24, Bold 24 and Regular 25 make three. The repeated requests above open nothing new.
    EXPECT_EQ(fonts.OpenFontCount(), 3u);
}

TEST(FontLibraryTest, MissingOrBrokenFontFileIsLoggedOnceAndTextDrawsNothing) {
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "tanxun-text-test-not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a font is opened from it.
    std::ofstream(junk) << "not a font";
    struct Case {
        std::string path;
        const char* reason;
    };
    // Three ways to fail, each with a reason of its own: no file at the path, a directory, and a
    // file that is not a font.
    const Case cases[] = {
        {"/nonexistent/tanxun/NoFont.ttc", "no such file"},
        {std::filesystem::temp_directory_path().string(), "not a regular file"},
        {junk.string(), "cannot open font file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new engine for each case lets the count of logged errors start afresh.
        Engine engine;
        ScopedEnvironment override(FontLibrary::kFontEnvironmentVariable, c.path);
        // Listens before the service is requested, so an error logged as early as its creation is
        // caught too.
        ErrorLog errors;
        FontLibrary& fonts = engine.Service<FontLibrary>();
        EXPECT_EQ(fonts.RegularFile(), c.path);
        TextRenderer& renderer = engine.Service<TextRenderer>();
        TextSettings settings;
        settings.width = 200;
        settings.height = 100;
        // Two renders and the Bold lookup below all go without a font, yet just one error line may
        // appear.
        for (int i = 0; i < 2; ++i) {
            const auto text = renderer.Render(ParseRich("你好<b>世界</b>"), settings);
            EXPECT_TRUE(text->image.Empty());
            EXPECT_TRUE(text->layout.glyphs.empty());
            EXPECT_EQ(text->layout.visibleCharacterCount, 4);  // zero metrics: nothing is hidden, a page cutter ends
        }
        EXPECT_FALSE(fonts.Available());
        EXPECT_EQ(fonts.Get(FontWeight::Bold, 20), nullptr);
        // An assertion, because the next lines index the first entry.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find(c.path), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
    }
    std::filesystem::remove(junk);
}

TEST(FontLibraryTest, OverrideFileServesBothWeights) {
    Engine engine;
    ScopedEnvironment override(FontLibrary::kFontEnvironmentVariable, FontLibrary::kDefaultBoldFile);
    FontLibrary& fonts = engine.Service<FontLibrary>();
    // The override replaces the regular file's path, and both weights must then open from it.
    EXPECT_EQ(fonts.RegularFile(), FontLibrary::kDefaultBoldFile);
    ASSERT_NE(fonts.Get(FontWeight::Regular, 20), nullptr);
    ASSERT_NE(fonts.Get(FontWeight::Bold, 20), nullptr);
    EXPECT_EQ(fonts.Get(FontWeight::Bold, 20)->Weight(), FontWeight::Bold);
}

TEST(FontLibraryTest, ChangingTheFileDropsOpenedFontsAndCachedText) {
    Engine engine;
    TextRenderer& renderer = engine.Service<TextRenderer>();
    FontLibrary& fonts = renderer.Fonts();
    TextSettings settings;
    settings.width = 200;
    settings.height = 100;
    renderer.Render(ParseRich("你好"), settings);
    // Makes sure there is something to drop, or the zero below would prove nothing.
    ASSERT_GT(fonts.OpenFontCount(), 0u);
    ErrorLog errors;
    fonts.SetFontFile("/nonexistent/tanxun/Other.ttf");
    EXPECT_EQ(fonts.OpenFontCount(), 0u);
    EXPECT_TRUE(renderer.Render(ParseRich("你好"), settings)->image.Empty());  // not the picture made with the old font
    // One miss for the first render and one for the render after the change. A stale cached
    // picture would leave the count at 1.
    EXPECT_EQ(renderer.GetStats().misses, 2u);
    fonts.SetFontFile("");
    // A failed file does not block the library for good: after another SetFontFile the same text
    // draws again.
    EXPECT_FALSE(renderer.Render(ParseRich("你好"), settings)->image.Empty());
}

}  // namespace
}  // namespace tx
