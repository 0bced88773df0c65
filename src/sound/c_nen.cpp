// c_nen: the festive background tune, a pentatonic melody on bamboo flute over a plucked zither,
// a bass string and festival percussion, about 51 seconds, played once through and at once again:
// what rings on past its end is laid over its head, so the tune loops without a gap.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace six {

namespace {

constexpr double kEighth = 60.0 / 126.0 / 2.0; // 126 beats a minute
constexpr int kBar = 8;                        // eighths in a bar
constexpr double kBarSeconds = kEighth * kBar;

// MIDI note number of a name like "G4", "C#5" or "Bb3".
int midiOf(std::string_view name) {
    static constexpr std::array<int, 7> fromA{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note: " + std::string(name));
    }
    int semitone = fromA[static_cast<std::size_t>(name[0] - 'A')];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    const int octave = name[i] - '0';
    return 12 * (octave + 1) + semitone;
}

double hzOf(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
    int midi = 0; // 0 is a rest
    int eighths = 1;
};

// A line of the score: notes separated by spaces, "G5:2" lasting two eighths, "-" a rest.
std::vector<Note> score(std::string_view line) {
    std::vector<Note> notes;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        const std::string_view token = line.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty()) {
            continue;
        }
        const std::size_t colon = token.find(':');
        Note note;
        const std::string_view name = token.substr(0, colon);
        note.midi = name == "-" ? 0 : midiOf(name);
        if (colon != std::string_view::npos) {
            note.eighths = std::stoi(std::string(token.substr(colon + 1)));
        }
        notes.push_back(note);
    }
    return notes;
}

// The tune's two themes, eight bars each, on G major pentatonic (G A B D E).
constexpr std::string_view kThemeA = "D5:2 E5 G5 A5:2 G5:2  E5:2 D5 E5 G5:4  A5:2 B5 A5 G5:2 E5:2 "
                                     "D5:3 B4 D5:4  E5:2 G5 A5 B5:2 D6:2  B5:2 A5 G5 A5:4 "
                                     "G5:2 E5 D5 E5:2 B4:2  A4:2 B4:2 G4:4";
constexpr std::string_view kThemeB = "E5:3 D5 B4:2 A4:2  B4:2 D5:2 E5:4  G5:3 E5 D5:2 B4:2 "
                                     "A4:2 B4 A4 E4:4  G4:2 A4:2 B4:2 D5:2  E5:2 G5:2 A5:4 "
                                     "B5:2 A5 G5 E5:2 D5:2  E5:2 G5 E5 D5:4";
// The root of the harmony under each bar of the themes.
constexpr std::string_view kRootsA = "G2 E2 A2 G2 E2 A2 E2 G2";
constexpr std::string_view kRootsB = "E2 E2 G2 A2 G2 C3 G2 D2";

// The next note of the pentatonic scale strictly above a MIDI note.
int scaleAbove(int midi) {
    static constexpr std::array<bool, 12> inScale{false, false, true,  false, true,  false,
                                                  false, true,  false, true,  false, true};
    int next = midi + 1;
    while (!inScale[static_cast<std::size_t>(next % 12)]) {
        ++next;
    }
    return next;
}

// The tune as a list of parts, each placing a bar or so of it, in the order the notes were
// always placed: the takes and the players' looseness draw on one noise source, so the order
// is what makes the tune the same every time.
class Tune final : public Score {
public:
    Tune()
        : notes_{Mix(kSoundRate, kSeconds + kTailSeconds), kMusicPeak, kSeconds}, noise(0xc0de),
          highBlock(play::woodblockVoice(kSoundRate, 1250)),
          lowBlock(play::woodblockVoice(kSoundRate, 960)), skin(play::drumVoice(noise, kSoundRate)),
          clash(play::cymbalsVoice(noise, kSoundRate)), themeA(score(kThemeA)),
          themeB(score(kThemeB)), rootsA(score(kRootsA)), rootsB(score(kRootsB)) {
        // Two bars of zither and drums, the first theme, the second, the first again with the
        // zither doubling the flute, and a held close with the gong.
        for (int bar = 0; bar < 2; ++bar) {
            parts.emplace_back([this, bar] {
                accompany(bar, midiOf("G2"), bar == 0 ? 0.6f : 0.85f);
                percussion(bar, bar == 1, bar == 0);
            });
        }
        section(2, themeA, rootsA, false);
        section(10, themeB, rootsB, false);
        section(18, themeA, rootsA, true);
        parts.emplace_back([this] {
            close(kCloseBar);
            mix().fadeOut(kTailSeconds / 2);
        });
    }

    Tune(const Tune&) = delete; // the parts hold on to this one
    Tune& operator=(const Tune&) = delete;

    bool addPart() override {
        if (placed < parts.size()) {
            parts[placed++]();
        }
        return placed < parts.size();
    }
    const Notes& notes() const override { return notes_; }

private:
    // The close comes after 26 bars; a bar later, while the held note and the gong still ring,
    // the loop starts again from the intro. What rings on is rendered into a tail and laid over
    // the intro, so the loop point has no gap and no hard start; the tail fades out over its
    // second half, long after it has sunk under the intro. Every note sounds a little after its
    // beat, so the first beat's strokes start just after the loop point, not on it.
    static constexpr int kCloseBar = 26;
    static constexpr double kSeconds = (kCloseBar + 1) * kBarSeconds;
    static constexpr double kTailSeconds = 3.0;
    static constexpr double kLead = 0.05;

    double timeOf(int bar, int eighth = 0) const { return kLead + (bar * kBar + eighth) * kEighth; }
    // A few milliseconds of looseness so the players do not sound like a machine.
    double loose() { return noise.between(-0.004, 0.004); }

    // A theme over its bars: its melody a few notes a part, then each bar's accompaniment.
    void section(int firstBar, const std::vector<Note>& theme, const std::vector<Note>& roots,
                 bool doubled) {
        int eighth = 0;
        for (std::size_t from = 0; from < theme.size(); from += kNotesPerPart) {
            const std::size_t to = std::min(theme.size(), from + kNotesPerPart);
            parts.emplace_back([this, firstBar, &theme, from, to, eighth, doubled] {
                melody(firstBar, theme, from, to, eighth, doubled);
            });
            for (std::size_t n = from; n < to; ++n) {
                eighth += theme[n].eighths;
            }
        }
        for (std::size_t b = 0; b < roots.size(); ++b) {
            const int bar = firstBar + static_cast<int>(b);
            parts.emplace_back(
                [this, bar, root = roots[b].midi, fill = b + 1 == roots.size(), open = b == 0] {
                    accompany(bar, root, 1.0f);
                    percussion(bar, fill, open);
                });
        }
    }

    // The theme's notes [from, to), the first of them `eighth` eighths into the theme.
    void melody(int firstBar, const std::vector<Note>& theme, std::size_t from, std::size_t to,
                int eighth, bool doubled) {
        for (std::size_t n = from; n < to; ++n) {
            const Note& note = theme[n];
            const double at = timeOf(firstBar, eighth);
            if (note.midi != 0) {
                const double length = note.eighths * kEighth * 0.92;
                mix().stamp(at, flute(note.midi, length), 0.34f, Pan(0.05));
                if (doubled) {
                    // The note before its looseness (see accompany).
                    const Voice& string = pluck(note.midi - 12, length + 0.3, 0.7);
                    mix().stamp(at + loose(), string, 0.32f, Pan(-0.35));
                }
            }
            eighth += note.eighths;
        }
    }

    // The zither's broken chord and the bass string under one bar.
    void accompany(int bar, int root, float level) {
        const int low = root + 12;
        const std::array<int, 8> pattern{low,     low + 7,  low + 12, low + 7, scaleAbove(low + 12),
                                         low + 7, low + 12, low + 7};
        for (int e = 0; e < kBar; ++e) {
            const float accent = e % 4 == 0 ? 1.0f : 0.72f;
            // Both draw on the noise: the note first, then the player's looseness, in this order
            // whatever the compiler (the page's and the desktop's evaluate a call's arguments in
            // different orders).
            const Voice& string = pluck(pattern[e], 0.6, 0.55);
            mix().stamp(timeOf(bar, e) + loose(), string, 0.2f * accent * level,
                        Pan(e % 2 == 0 ? -0.45 : -0.25));
        }
        mix().stamp(timeOf(bar, 0), pluck(root, 0.8, 0.15), 0.5f * level, Pan(0.0));
        mix().stamp(timeOf(bar, 4), pluck(root + 7, 0.45, 0.15), 0.36f * level, Pan(0.0));
        mix().stamp(timeOf(bar, 6), pluck(root, 0.45, 0.15), 0.36f * level, Pan(0.0));
    }

    // Woodblock on the off-beats, drum on the strong beats, a fill to end a section and the
    // cymbals to open one.
    void percussion(int bar, bool fill, bool open) {
        for (int e = 1; e < kBar; e += 2) {
            mix().stamp(timeOf(bar, e) + loose(), e == 7 ? *lowBlock : *highBlock, 0.22f,
                        Pan(0.45));
        }
        mix().stamp(timeOf(bar, 0), *skin, 0.55f, Pan(0.1));
        mix().stamp(timeOf(bar, 4), *skin, 0.45f, Pan(0.1));
        if (fill) {
            for (int e = 5; e < kBar; ++e) {
                mix().stamp(timeOf(bar, e), *skin, 0.3f + 0.05f * static_cast<float>(e - 5),
                            Pan(0.1));
            }
        }
        if (open) {
            mix().stamp(timeOf(bar, 0), *clash, 0.5f, Pan(0.3));
        }
    }

    // The last note held over a rolled chord, the gong and the cymbals.
    void close(int bar) {
        const double at = timeOf(bar);
        mix().stamp(at, flute(midiOf("G5"), kBarSeconds * 1.4), 0.34f, Pan(0.05));
        int chordNote = 0;
        for (std::string_view name : {"G3", "D4", "G4", "B4", "D5"}) {
            mix().stamp(at + 0.03 * chordNote++, pluck(midiOf(name), 2.5, 0.6), 0.28f, Pan(-0.3));
        }
        mix().stamp(at, pluck(midiOf("G2"), 2.5, 0.15), 0.4f, Pan(0.0));
        // The gong rings on past the end of the tune: only what lands in the mix is played.
        mix().stamp(at, play::gongVoice(kSoundRate, hzOf(midiOf("G2"))), 0.3f, Pan(0.0));
        mix().stamp(at, *clash, 0.4f, Pan(0.3));
        mix().stamp(at, *skin, 0.5f, Pan(0.1));
    }

    // A note's voice, one for every time the same note of the same length recurs (the tune
    // repeats itself a lot), played from its onset each time it is placed. Made now, it takes
    // its share of the noise as it stands, as making the whole note here would.
    const Voice& remembered(char instrument, int midi, double length, double bright) {
        const auto key = std::make_tuple(instrument, midi, static_cast<int>(length * 1000),
                                         static_cast<int>(bright * 100));
        auto found = voices.find(key);
        if (found == voices.end()) {
            const double hz = hzOf(midi);
            found = voices
                        .emplace(key, instrument == 'f'
                                          ? play::fluteVoice(noise, kSoundRate, hz, length)
                                          : play::pluckVoice(noise, kSoundRate, hz, length, bright))
                        .first;
        }
        return *found->second;
    }
    const Voice& flute(int midi, double length) { return remembered('f', midi, length, 0); }
    const Voice& pluck(int midi, double length, double bright) {
        return remembered('p', midi, length, bright);
    }

    Mix& mix() { return notes_.mix; }

    // Melody notes placed by one part.
    static constexpr std::size_t kNotesPerPart = 6;

    Notes notes_;
    dsp::Noise noise;
    std::unique_ptr<Voice> highBlock;
    std::unique_ptr<Voice> lowBlock;
    std::unique_ptr<Voice> skin;
    std::unique_ptr<Voice> clash;
    std::vector<Note> themeA, themeB, rootsA, rootsB;
    std::map<std::tuple<char, int, int, int>, std::unique_ptr<Voice>> voices;
    std::vector<std::function<void()>> parts;
    std::size_t placed = 0; // parts
};

} // namespace

std::unique_ptr<Score> scoreOfNen() {
    return std::make_unique<Tune>();
}

} // namespace six
