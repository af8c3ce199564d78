/*
 * Hands out fonts by weight and pixel size, opening each from a memory-mapped file on first
 * request. A request first settles which file serves the weight, then looks in the table of opened
 * fonts, and only then opens a face at the wanted size. Each file is examined once, to pick its
 * Simplified Chinese face, and the result, good or bad, is remembered until the files are changed.
 * The opened fonts read from the mappings, so they have to be closed before a mapping is released
 * and before SDL_ttf is shut down.
 */
#include "platform/text/FontLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tx {
namespace {

constexpr int kProbeSize = 16;

// How well a face's family name matches Simplified Chinese.
int FaceRank(std::string_view family) {
    if (family == "Noto Sans CJK SC") return 3;
    // The leading space makes this match a whole last word. "Noto Sans Mono CJK SC" passes here
    // but is turned down below for "Mono", so it ends at rank 1, behind a proportional face.
    const bool endsWithSc = family.size() >= 3 && family.substr(family.size() - 3) == " SC";
    if (endsWithSc && family.find("Mono") == std::string_view::npos) return 2;
    if (family.find("SC") != std::string_view::npos) return 1;
    return 0;
}

}  // namespace

// Glyphs are read straight from memory rather than by seeking and reading the file for each one.
struct FontLibrary::Mapping {
    // Stays null until mmap has succeeded, so the destructor unmaps nothing after an early return
    // from Open().
    void* data = nullptr;
    std::size_t size = 0;

    Mapping() = default;
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() {
        if (data) munmap(data, size);
    }

    // Null (with the reason in `error`) when the file cannot be mapped.
    static std::shared_ptr<const Mapping> Open(const std::string& path, std::string& error) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error = std::strerror(errno);
            return nullptr;
        }
        struct stat info {};
        auto mapping = std::make_shared<Mapping>();
        // The upper limit exists because SDL_RWFromConstMem takes the size as an int (see
        // OpenFace).
        if (fstat(fd, &info) != 0 || info.st_size <= 0 || info.st_size > INT_MAX) {
            error = info.st_size <= 0        ? "the file is empty"
                    : info.st_size > INT_MAX ? "the file is too large"
                                             : std::strerror(errno);
            close(fd);
            return nullptr;
        }
        void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        // A mapping outlives its descriptor, so the file can be closed whether or not mmap worked.
        close(fd);
        if (data == MAP_FAILED) {
            error = std::strerror(errno);
            return nullptr;
        }
        mapping->data = data;
        mapping->size = static_cast<std::size_t>(info.st_size);
        return mapping;
    }

    // The stream points into the mapping without copying it, so the mapping must outlive the
    // returned font. The argument 1 hands the stream to SDL_ttf, which frees it with the font, or
    // at once when opening fails.
    TTF_Font* OpenFace(int pixelSize, long index) const {
        SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
        return stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, index) : nullptr;
    }
};

FontLibrary::FontLibrary(Engine&) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            lastError_ = std::string("FontLibrary: the font engine cannot start: ") + TTF_GetError();
            Log::Error(lastError_);
        } else {
            // Only an SDL_ttf start made here is undone in the destructor; one made elsewhere is
            // left running.
            ownsTtf_ = true;
        }
    }
    const char* overridePath = std::getenv(kFontEnvironmentVariable);
    SetFontFile(overridePath ? overridePath : "");
}

FontLibrary::~FontLibrary() {
    CloseAll();  // before the files' mappings go
    if (ownsTtf_) TTF_Quit();
}

FontLibrary& FontLibrary::Get() { return Engine::Current().Service<FontLibrary>(); }

void FontLibrary::CloseAll() { fonts_.clear(); }

void FontLibrary::SetFontFile(const std::string& path) {
    if (path.empty()) {
        SetFontFiles(kDefaultRegularFile, kDefaultBoldFile);
    } else {
        SetFontFiles(path, "");
    }
}

void FontLibrary::SetFontFiles(const std::string& regularPath, const std::string& boldPath) {
    // Must come before the file states are replaced, since that may drop the last reference to a
    // mapping the open fonts still read. Font pointers handed out earlier are dangling after this.
    CloseAll();
    files_[0] = FileState();
    files_[0].path = regularPath;
    files_[1] = FileState();
    files_[1].path = boldPath;
    boldSynthesised_ = boldPath.empty();
    lastError_.clear();
    ++generation_;
}

bool FontLibrary::Resolve(FileState& file) {
    const std::string consequence = &file == &files_[0] ? "; text is not drawn" : "";
    if (file.resolved) return !file.failed;
    // Both flags are set before any work, so every early return below leaves a remembered failure
    // and the file is neither probed nor logged again.
    file.resolved = true;
    file.failed = true;
    if (TTF_WasInit() == 0) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.path, error)) {
        lastError_ = "FontLibrary: cannot open font file '" + file.path +
                     "': " + (std::filesystem::exists(file.path, error) ? "not a regular file" : "no such file") +
                     consequence;
        Log::Error(lastError_);
        return false;
    }
    std::string reason;
    file.mapping = Mapping::Open(file.path, reason);
    if (!file.mapping) {
        lastError_ = "FontLibrary: cannot open font file '" + file.path + "': " + reason + consequence;
        Log::Error(lastError_);
        return false;
    }
    TTF_Font* first = file.mapping->OpenFace(kProbeSize, 0);
    if (!first) {
        file.mapping.reset();
        lastError_ = "FontLibrary: cannot open font file '" + file.path + "': " + TTF_GetError() + consequence;
        Log::Error(lastError_);
        return false;
    }
    const long faces = std::max(1L, TTF_FontFaces(first));
    long best = 0;
    int bestRank = -1;
    std::string bestFamily;
    // A strict comparison keeps the first of equally ranked faces, and starting at -1 lets face 0
    // win with rank 0. Ranks 0, 0, 3 select index 2 and end the search there, as 3 is the highest
    // rank.
    for (long index = 0; index < faces && bestRank < 3; ++index) {
        TTF_Font* face = index == 0 ? first : file.mapping->OpenFace(kProbeSize, index);
        if (!face) continue;
        const char* family = TTF_FontFaceFamilyName(face);
        const std::string name = family ? family : "";
        const int rank = FaceRank(name);
        if (rank > bestRank) best = index, bestRank = rank, bestFamily = name;
        // Face 0 is the probe handle itself and is closed once, after the loop.
        if (index != 0) TTF_CloseFont(face);
    }
    TTF_CloseFont(first);
    if (bestRank <= 0 && faces > 1) {
        Log::Warning("FontLibrary: no Simplified Chinese face in '" + file.path + "'; using face 0 (" + bestFamily +
                     ")");
    }
    file.face = best;
    file.failed = false;
    return true;
}

Font* FontLibrary::Get(FontWeight weight, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    int slot = Slot(weight);
    bool synthesize = false;
    // A bold file that fails turns synthesis on for good, until the files are set again, so the
    // warning appears once.
    if (slot == 1 && (boldSynthesised_ || !Resolve(files_[1]))) {
        if (!boldSynthesised_) {
            Log::Warning("FontLibrary: the bold font cannot be opened; bold text uses the regular face made bold");
            boldSynthesised_ = true;
        }
        synthesize = true;
    }
    // Synthesised bold keeps slot 1 although it is opened from the regular file; otherwise it
    // would share an entry with the regular font of the same size.
    const auto key = std::make_pair(slot, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    FileState& file = synthesize ? files_[0] : files_[slot];
    if (!Resolve(file)) return nullptr;
    TTF_Font* font = file.mapping->OpenFace(pixelSize, file.face);
    if (!font) {
        lastError_ = "FontLibrary: cannot open face " + std::to_string(file.face) + " of '" + file.path + "' at " +
                     std::to_string(pixelSize) + " px: " + TTF_GetError();
        Log::Error(lastError_);
        fonts_.emplace(key, nullptr);  // logged once; later requests get null at once
        return nullptr;
    }
    Font* opened = fonts_.emplace(key, std::make_unique<Font>(font, weight, pixelSize, synthesize)).first->second.get();
    return opened;
}

bool FontLibrary::Available() { return Resolve(files_[0]); }

}  // namespace tx
