// tanxun-soundsynth: synthesises the game's sounds (music loops and short effects) into WAV
// files, 16-bit PCM mono at 22050 Hz. The output depends only on this file: running it again
// writes the same bytes.
//
//   tanxun-soundsynth OUT_FOLDER
//
// Music is rendered into a ring of exactly the loop's length, so notes that ring past the end
// continue at the start and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A small deterministic noise source (xorshift32), the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

enum class Wave { Sine, Soft, Square, Triangle };

double Oscillator(Wave wave, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Soft: return 0.8 * std::sin(2 * kPi * p) + 0.2 * std::sin(4 * kPi * p);
        case Wave::Square:
            return (std::sin(2 * kPi * p) + std::sin(6 * kPi * p) / 3 + std::sin(10 * kPi * p) / 5) * 0.8;
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Attack, then an exponential decay towards zero, and a short release at the end of `length`.
struct Envelope {
    double attack = 0.01;
    double decay = 0.5;  // seconds for the level to fall to 1/e
    double release = 0.05;
    double At(double t, double length) const {
        if (t < 0 || t >= length) return 0;
        double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        if (t > length - release) level *= (length - t) / release;
        return level;
    }
};

struct Voice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    double gain = 0.2;
    double vibrato = 0;  // depth in semitones (5 Hz)
};

class Track {
public:
    Track(double seconds, bool ring)
        : samples_(static_cast<std::size_t>(std::llround(seconds * kRate)), 0.0), ring_(ring) {}

    // A note from `start` for `length` seconds; `glideTo` bends the pitch linearly to that frequency.
    void Note(const Voice& voice, double start, double length, double hz, double glideTo = 0) {
        const long first = std::lround(start * kRate);
        const long count = std::lround(length * kRate);
        double phase = 0;
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double f = glideTo > 0 ? hz + (glideTo - hz) * t / length : hz;
            if (voice.vibrato > 0) f *= std::pow(2.0, voice.vibrato * std::sin(2 * kPi * 5 * t) / 12.0);
            phase += f / kRate;
            Add(first + i, voice.gain * voice.envelope.At(t, length) * Oscillator(voice.wave, phase));
        }
    }
    // Noise through a one-pole low-pass whose cut-off moves from `fromHz` to `toHz`.
    void Hiss(Noise& noise, double start, double length, double gain, const Envelope& envelope, double fromHz,
              double toHz) {
        const long first = std::lround(start * kRate);
        const long count = std::lround(length * kRate);
        double low = 0;
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double cutoff = fromHz + (toHz - fromHz) * t / length;
            const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
            low += a * (noise.Next() - low);
            Add(first + i, gain * envelope.At(t, length) * low);
        }
    }
    void Chord(const Voice& voice, double start, double length, const std::vector<int>& notes) {
        for (int note : notes) Note(voice, start, length, NoteHz(note));
    }

    // 16-bit PCM, scaled so that the loudest sample reaches `peak` of full scale.
    std::vector<std::int16_t> Pcm(double peak) const {
        double loudest = 1e-9;
        for (double s : samples_) loudest = std::max(loudest, std::fabs(s));
        std::vector<std::int16_t> out(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i)
            out[i] = static_cast<std::int16_t>(std::lround(samples_[i] / loudest * peak * 32767.0));
        return out;
    }

private:
    void Add(long index, double value) {
        const long size = static_cast<long>(samples_.size());
        if (ring_) index %= size;
        if (index >= 0 && index < size) samples_[static_cast<std::size_t>(index)] += value;
    }
    std::vector<double> samples_;
    bool ring_;
};

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);  // bytes per second
    Put16(out, 2);          // bytes per frame
    Put16(out, 16);         // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

// ---- Music ------------------------------------------------------------------------------------

struct Song {
    double bpm;
    int beatsPerChord;
    std::vector<std::vector<int>> chords;  // MIDI notes, the lowest is the bass
    std::vector<int> scale;                // melody notes to pick from (MIDI)
    std::uint32_t seed;
    bool hats;
};

Track MakeSong(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const int beats = song.beatsPerChord * static_cast<int>(song.chords.size());
    Track track(beats * beat, true);
    Voice pad{Wave::Soft, {0.35, 3.0, 0.4}, 0.045, 0.08};
    Voice bass{Wave::Sine, {0.01, 0.5, 0.1}, 0.16};
    Voice lead{Wave::Triangle, {0.008, 0.35, 0.08}, 0.085};
    Voice bell{Wave::Sine, {0.004, 0.6, 0.1}, 0.05};
    Noise noise(song.seed);
    int previous = static_cast<int>(song.scale.size()) / 2;
    for (std::size_t c = 0; c < song.chords.size(); ++c) {
        const double start = static_cast<double>(c) * song.beatsPerChord * beat;
        const std::vector<int>& chord = song.chords[c];
        track.Chord(pad, start, song.beatsPerChord * beat + 0.3, std::vector<int>(chord.begin() + 1, chord.end()));
        for (int b = 0; b < song.beatsPerChord; b += 2)
            track.Note(bass, start + b * beat, beat * 1.8, NoteHz(chord[0] - 12));
        // A melody of small steps through the scale, mostly on beats, sometimes on half beats.
        for (int half = 0; half < song.beatsPerChord * 2; ++half) {
            const double r = noise.Next();
            const bool onBeat = half % 2 == 0;
            if (!(onBeat ? r > -0.6 : r > 0.55)) continue;
            const int step = static_cast<int>(std::lround(noise.Next() * 2.0));
            previous = std::clamp(previous + step, 0, static_cast<int>(song.scale.size()) - 1);
            const double at = start + half * beat / 2;
            track.Note(lead, at, beat * (onBeat ? 0.9 : 0.45), NoteHz(song.scale[static_cast<std::size_t>(previous)]));
            if (half == 0)
                track.Note(bell, at, beat * 1.5, NoteHz(song.scale[static_cast<std::size_t>(previous)] + 12));
        }
        if (song.hats)
            for (int half = 0; half < song.beatsPerChord * 2; ++half)
                track.Hiss(noise, start + half * beat / 2, 0.05, half % 2 ? 0.025 : 0.04, {0.002, 0.015, 0.01}, 7000,
                           6000);
    }
    return track;
}

// ---- Effects ----------------------------------------------------------------------------------

Track Click() {
    Track t(0.12, false);
    Noise noise(7);
    t.Note({Wave::Sine, {0.001, 0.025, 0.02}, 0.5}, 0, 0.12, 1400, 900);
    t.Hiss(noise, 0, 0.02, 0.2, {0.0005, 0.006, 0.005}, 6000, 3000);
    return t;
}

Track Transition() {
    Track t(0.9, false);
    Noise noise(11);
    t.Hiss(noise, 0, 0.9, 0.6, {0.45, 0.2, 0.3}, 300, 3500);
    t.Note({Wave::Sine, {0.4, 0.3, 0.3}, 0.1}, 0, 0.9, 220, 440);
    return t;
}

Track Hint() {
    Track t(1.1, false);
    const Voice bell{Wave::Sine, {0.003, 0.25, 0.1}, 0.3};
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) t.Note(bell, i * 0.09, 1.1 - i * 0.09, NoteHz(notes[i]));
    return t;
}

Track Sweep(double from, double to) {
    Track t(0.25, false);
    t.Note({Wave::Soft, {0.01, 0.12, 0.05}, 0.5}, 0, 0.25, from, to);
    return t;
}

Track LevelEnter() {
    Track t(1.0, false);
    const Voice lead{Wave::Square, {0.005, 0.18, 0.08}, 0.2};
    const Voice pad{Wave::Soft, {0.02, 0.4, 0.2}, 0.12};
    t.Note(lead, 0.00, 0.16, NoteHz(79));  // G5
    t.Note(lead, 0.14, 0.16, NoteHz(84));  // C6
    t.Note(lead, 0.28, 0.7, NoteHz(88));   // E6
    t.Chord(pad, 0.28, 0.72, {60, 64, 67});
    return t;
}

Track Correct() {
    Track t(0.75, false);
    const Voice bell{Wave::Sine, {0.002, 0.2, 0.1}, 0.4};
    t.Note(bell, 0.0, 0.35, NoteHz(88));  // E6
    t.Note(bell, 0.1, 0.65, NoteHz(93));  // A6
    t.Note({Wave::Sine, {0.002, 0.15, 0.1}, 0.12}, 0.1, 0.65, NoteHz(105));
    return t;
}

Track Wrong() {
    Track t(0.42, false);
    const Voice buzz{Wave::Square, {0.005, 0.3, 0.04}, 0.35};
    t.Note(buzz, 0.0, 0.16, 196, 180);
    t.Note(buzz, 0.2, 0.22, 175, 140);
    return t;
}

struct Output {
    const char* file;
    std::function<Track()> make;
    double peak;
    bool boot = false;  // a start-up sound: shipped with the boot content
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: tanxun-soundsynth OUT_FOLDER [BOOT_OUT_FOLDER]\n"
                     "  (the start-up sounds go to BOOT_OUT_FOLDER when it is given)\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path bootFolder = argc == 3 ? argv[2] : argv[1];
    for (const std::filesystem::path& out : {folder, bootFolder}) {
        std::error_code error;
        std::filesystem::create_directories(out, error);
        if (error) {
            std::fprintf(stderr, "tanxun-soundsynth: cannot make %s: %s\n", out.string().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    // C major: C Am F G, calm.
    const Song selection{80,
                         4,
                         {{48, 60, 64, 67}, {45, 57, 60, 64}, {41, 57, 60, 65}, {43, 59, 62, 67}},
                         {67, 69, 72, 74, 76, 79, 81},
                         1001,
                         false};
    // F major, curious: F Dm Bb C.
    const Song found{
        96,   4,   {{41, 57, 60, 65}, {38, 57, 62, 65}, {46, 58, 62, 65}, {48, 60, 64, 67}}, {72, 74, 77, 79, 81, 84},
        1003, true};
    // A minor, mysterious: Am Dm E Am.
    const Song mistake{
        72,   4,    {{45, 57, 60, 64}, {38, 57, 62, 65}, {40, 56, 59, 64}, {45, 57, 60, 64}}, {69, 71, 72, 74, 76, 77},
        1004, false};
    // G major, light: G Em C D, two bars each.
    const Song level{120,
                     8,
                     {{43, 59, 62, 67}, {40, 59, 64, 67}, {48, 60, 64, 67}, {50, 62, 66, 69}},
                     {67, 69, 71, 74, 76, 79, 81},
                     1012,
                     true};
    // D major pentatonic, playful: D Bm G A (the word guess game).
    const Song wordGuess{100,
                         4,
                         {{50, 62, 66, 69}, {47, 59, 62, 66}, {43, 59, 62, 67}, {45, 61, 64, 69}},
                         {62, 64, 66, 69, 71, 74, 76, 78},
                         1020,
                         false};
    const std::vector<Output> outputs = {
        {"LevelSelectionMusic.wav", [&] { return MakeSong(selection); }, 0.35, true},
        {"CloseUpFoundMusic.wav", [&] { return MakeSong(found); }, 0.35},
        {"CloseUpMistakeMusic.wav", [&] { return MakeSong(mistake); }, 0.35},
        {"LevelMusic.wav", [&] { return MakeSong(level); }, 0.35},
        {"Click.wav", Click, 0.5, true},
        {"Transition.wav", Transition, 0.45},
        {"Hint.wav", Hint, 0.5},
        {"PopOpen.wav", [] { return Sweep(320, 720); }, 0.5},
        {"PopClose.wav", [] { return Sweep(720, 320); }, 0.5},
        {"LevelEnter.wav", LevelEnter, 0.5},
        {"Correct.wav", Correct, 0.55},
        {"Wrong.wav", Wrong, 0.5},
        {"WordGuessMusic.wav", [&] { return MakeSong(wordGuess); }, 0.35},
    };
    for (const Output& output : outputs) {
        const std::filesystem::path path = (output.boot ? bootFolder : folder) / output.file;
        if (!WriteWav(path, output.make().Pcm(output.peak))) {
            std::fprintf(stderr, "tanxun-soundsynth: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
