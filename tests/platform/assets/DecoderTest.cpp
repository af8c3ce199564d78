/*
 * Checks that sounds, pictures and content addresses are either read into the expected values or
 * refused with a message that names the cause. The Ogg streams are built in memory page by page,
 * so that one byte, field or page can be spoiled at a time, while the pictures start from the
 * fixture's logo. Refusals are kept in tables: a loop passes each row through ErrorOf and searches
 * the returned text for the expected words. Only a part of the message is compared, so the rest of
 * its wording may change freely.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AssetTestSupport.h"
#include "platform/assets/AudioDecoder.h"
#include "platform/assets/ContentUrl.h"
#include "platform/assets/ImageDecoder.h"

namespace tx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the lowest `bytes` bytes of `v`, least significant first: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00.
void PutLittle(Bytes& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One Ogg page holding `body` as a single packet, with its checksum.
Bytes OggPage(std::uint8_t type, std::int64_t granule, std::uint32_t serial, std::uint32_t sequence,
              const Bytes& body) {
    // The fields have fixed places: granule at byte 6, serial at 14, sequence at 18, checksum at
    // 22, segment count at 26, lacing from 27.
    Bytes page = {'O', 'g', 'g', 'S', 0, type};
    PutLittle(page, static_cast<std::uint64_t>(granule), 8);
    PutLittle(page, serial, 4);
    PutLittle(page, sequence, 4);
    PutLittle(page, 0, 4);  // checksum, filled below
    std::size_t left = body.size();
    Bytes lacing;
    // A packet's length is a run of 255s closed by a smaller value, so the closing value is pushed
    // even when it is 0: 30 bytes give {30}, 255 bytes give {255, 0}. The count of values must fit
    // one byte, which limits `body` to 65024 bytes.
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    page.push_back(static_cast<std::uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    // The checksum covers the whole page with its own field still zero, so it is computed after
    // the body is in and before the field is written. It runs from the top bit down, starts at 0
    // and has no final inversion.
    std::uint32_t crc = 0;
    for (std::uint8_t byte : page) {
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return page;
}

// Builds a 30-byte header with the channels at byte 11 and the rate at bytes 12 to 15; the fields
// after them stay zero.
Bytes VorbisIdentification(int channels, std::uint32_t rate) {
    Bytes body = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLittle(body, 0, 4);
    body.push_back(static_cast<std::uint8_t>(channels));
    PutLittle(body, rate, 4);
    body.resize(30, 0);
    return body;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Returns the message of the exception that `action` throws, or an empty text if it returns
// normally. The expected words are not found in an empty text, so input that is wrongly accepted
// fails its row too.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(AudioDecoderTest, OggStreamsGiveTheirFormatOrTheReasonTheyCannot) {
    // Type 0x02 marks the page that begins a stream and 0x04 the one that ends it. The granule
    // counts the samples up to the end of a page, so the last page of serial 7 gives a length of
    // 44100.
    const Bytes header = OggPage(0x02, 0, 7, 0, VorbisIdentification(2, 44100));
    const Bytes audio = OggPage(0x00, 22050, 7, 1, Bytes(40, 1));
    const Bytes last = OggPage(0x04, 44100, 7, 2, Bytes(40, 2));
    const Bytes otherStream = OggPage(0x00, 999999, 8, 0, Bytes(10, 3));

    // Pages of another stream in the file do not count towards the length.
    const AudioClip::Format format = AudioDecoder::Inspect(Join({header, audio, otherStream, last}));
    EXPECT_EQ(format.encoding, AudioEncoding::OggVorbis);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.frequency, 44100);
    EXPECT_EQ(format.samples, 44100);

    Bytes opus = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'};
    opus.resize(30, 1);
    Bytes flipped = Join({header, audio, last});
    // The first page takes 27 + 1 + 30 = 58 bytes, so this changes a body byte of the second page.
    // The message therefore names page 1, counted from 0, at byte 58.
    flipped[header.size() + 30] ^= 1;
    Bytes cut = Join({header, audio, last});
    // The last page loses five body bytes, so its lacing promises more than the file holds.
    cut.resize(cut.size() - 5);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"only the header", header, "holds no sound"},
        {"Opus", OggPage(0x02, 0, 7, 0, opus), "not Vorbis"},
        {"no stream start", Join({OggPage(0x00, 0, 7, 0, VorbisIdentification(2, 44100)), audio}),
         "does not begin a stream"},
        {"no channels", OggPage(0x02, 0, 7, 0, VorbisIdentification(0, 44100)), "no usable channels or rate"},
        {"a flipped byte", flipped, "Ogg page 1 (byte 58) fails its checksum"},
        {"cut off", cut, "is cut off"},
        {"garbage after the pages", Join({header, audio, last, Bytes{'x', 'y'}}), "does not start a page"},
        {"neither kind", Bytes{'I', 'D', '3', 4, 0}, "not a WAV or OGG file"},
        {"empty", Bytes{}, "not a WAV or OGG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { AudioDecoder::Inspect(c.bytes); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ImageDecoderTest, PicturesThatCannotBeShownAreRefusedWithTheReason) {
    const Bytes good = test::ReadFile(test::FixtureContent() / "Assets/UI/Logo.png");
    Bytes huge = good;
    // A PNG keeps its width in bytes 16 to 19, highest byte first: 0x000186A0 is 100000. The
    // height stays 2, hence "100000x2" below.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;  // 100000 pixels wide
    Bytes cut = good;
    // The signature and the header chunk take 8 + 25 = 33 bytes, so the size can still be read but
    // no picture data is left.
    cut.resize(40);
    auto text = [](const char* s) { return Bytes(s, s + std::strlen(s)); };
    struct Case {
        const char* name;
        Bytes bytes;
        ImageDecoder::Format format;
        const char* message;
    };
    const Case cases[] = {
        {"too large to allocate", huge, ImageDecoder::Format::Png, "100000x2 pixels; at most 8192 per side"},
        {"cut off", cut, ImageDecoder::Format::Png, "cannot decode the PNG"},
        {"not a PNG", text("GIF89a........................................"), ImageDecoder::Format::Png,
         "not a PNG file"},
        {"empty", Bytes{}, ImageDecoder::Format::Svg, "the file is empty"},
        {"not an SVG", text("hello"), ImageDecoder::Format::Svg, "cannot decode the SVG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { ImageDecoder::Decode(c.bytes, c.format); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    const ImageDecoder::Image image = ImageDecoder::Decode(good, ImageDecoder::Format::Png);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.rgba.size(), 4u * 2u * 4u);
}

TEST(ContentUrlTest, UrlsAreReadAndJoinedOrRefusedWithTheReason) {
    struct Good {
        const char* text;
        const char* base;
        bool isFile;
        const char* folder;
    };
    // `base` is the address without outer blanks and closing slash. It keeps its percent escapes
    // and the case of its scheme, whereas `folder` has the escapes decoded and is empty for web
    // addresses.
    const Good good[] = {
        {"file:///srv/content/", "file:///srv/content", true, "/srv/content"},
        {"file://localhost/srv/content", "file://localhost/srv/content", true, "/srv/content"},
        {"file:///srv/%E6%8E%A2%20x", "file:///srv/%E6%8E%A2%20x", true, "/srv/探 x"},
        {"/srv/content", "file:///srv/content", true, "/srv/content"},
        {"  https://cdn.example.com/game/v2/  ", "https://cdn.example.com/game/v2", false, ""},
        {"HTTP://127.0.0.1:8080", "HTTP://127.0.0.1:8080", false, ""},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        const ContentUrl url = ContentUrl::Parse(g.text);
        EXPECT_EQ(url.Text(), g.base);
        EXPECT_EQ(url.IsFile(), g.isFile);
        EXPECT_EQ(url.LocalFolder().string(), g.folder);
        EXPECT_EQ(url.Join("UI.bundle"), std::string(g.base) + "/UI.bundle");
    }
    const std::pair<const char*, const char*> bad[] = {
        {"", "empty"},
        {"content/packed", "only file://, http:// and https://"},
        {"file://relative/path", "needs an absolute path"},
        {"file:///a%zz", "bad percent escape"},
        {"file:///a%00b", "%00"},
        {"http://host/a b", "contains blanks"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        const std::string error = ErrorOf([&] { ContentUrl::Parse(text); });
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    EXPECT_EQ(ContentUrl::FromPath("/tmp/探 x"), "file:///tmp/%E6%8E%A2%20x");
}

}  // namespace
}  // namespace tx
