#pragma once
// The fonts of the interface, one per engine (Engine::Service<FontLibrary>()).
//
// By default the regular and bold Noto Sans CJK collections are used, opened at their
// Simplified Chinese face (found by family name; face 0 of those files is Japanese). The
// environment variable TANXUN_FONT names another .ttf/.otf/.ttc file; it is then used for
// both weights, bold being synthesised. Fonts are opened on first use and kept per
// (weight, pixel size). When the font file cannot be opened, that is logged once (path and
// reason) and Get() returns null: text is then laid out with zero metrics and draws nothing.
// Works without a display (SDL_ttf only).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/text/Font.h"

namespace tx {

class Engine;

class FontLibrary {
public:
    static constexpr const char* kDefaultRegularFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kDefaultBoldFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static constexpr const char* kFontEnvironmentVariable = "TANXUN_FONT";
    static constexpr int kMaxPixelSize = 1000;

    explicit FontLibrary(Engine& engine);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The current engine's font library.
    static FontLibrary& Get();

    // Uses `path` for both weights (bold synthesised); an empty path goes back to the default
    // files. Closes every font opened so far and bumps Generation().
    void SetFontFile(const std::string& path);
    // Sets the two files separately (bold synthesised when the bold file cannot be opened).
    void SetFontFiles(const std::string& regularPath, const std::string& boldPath);
    const std::string& RegularFile() const { return files_[0].path; }
    const std::string& BoldFile() const { return files_[1].path; }

    // The font of that weight at `pixelSize` (clamped to 1..kMaxPixelSize); null when no font
    // file can be opened.
    Font* Get(FontWeight weight, int pixelSize);
    // Whether the regular font can be opened.
    bool Available();
    // The face of the collection that is used (-1 before it is known or when it cannot be opened).
    long FaceIndex(FontWeight weight) const { return files_[Slot(weight)].face; }
    // The last error logged ("" when none).
    const std::string& LastError() const { return lastError_; }
    // Changes whenever the files change (caches of rendered glyphs compare it).
    std::uint64_t Generation() const { return generation_; }
    std::size_t OpenFontCount() const { return fonts_.size(); }

private:
    struct Mapping;  // the font file mapped into memory, shared by its faces and sizes
    struct FileState {
        std::string path;
        std::shared_ptr<const Mapping> mapping;
        long face = -1;
        bool resolved = false;  // the face was looked for
        bool failed = false;
    };

    static int Slot(FontWeight weight) { return weight == FontWeight::Bold ? 1 : 0; }
    // Finds the face to use in the file; false (logged) when the file cannot be opened.
    bool Resolve(FileState& file);
    void CloseAll();

    FileState files_[2];
    bool boldSynthesised_ = false;
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;  // (slot, size) → font
    std::string lastError_;
    std::uint64_t generation_ = 1;
    bool ownsTtf_ = false;
};

}  // namespace tx
