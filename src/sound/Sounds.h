// The sounds of the table, each built by its own composer: its notes placed in a mix, which is
// then rendered into samples.
#pragma once

#include "sound/Mix.h"
#include "sound/Synth.h"

#include <memory>

namespace six {

// Every sound is made at this rate, in stereo.
constexpr int kSoundRate = 44100;
// The loudest sample of a turn sound (c_soc, c_mo) and of the music, as parts of full scale: a
// turn sound played over the music at its loudest still stays below full scale, and the music
// sits well under the turn sounds.
constexpr double kEffectPeak = 0.70;
constexpr double kMusicPeak = 0.26;
// The chips' own small sounds stay under the turn sounds, but the click of a stake is heard
// over the music, and a coin voice, several of which may ring at once, a little under it.
constexpr double kClickPeak = 0.5;
constexpr double kCoinPeak = 0.3;
// A triple on a staked square is the loudest sound of the table, and still stays below full
// scale over the music at its loudest.
constexpr double kTriplePeak = 0.72;
// The coin voices.
constexpr int kCoinVoices = 4;

// A sound's notes in their mix, and how loud the finished sound is at its loudest. A sound made
// to loop is played from its start again the moment it ends: what its notes ring on past
// loopSeconds is laid over its head, and the sound ends there (0: not looped).
struct Notes {
    Mix mix;
    double peakLevel;
    double loopSeconds = 0;
};

// A sound's notes placed a part at a time, so that composing a long one can be spread out.
class Score {
public:
    virtual ~Score() = default;
    // Places the next part of the notes; false once they are all in.
    virtual bool addPart() = 0;
    // The notes placed so far.
    virtual const Notes& notes() const = 0;
};

// c_soc: three dice rattling in the covered bowl, about a second.
Notes notesOfSoc();
// c_mo: the bowl lifted off the plate and a bright reveal chime.
Notes notesOfMo();
// c_click: a stake chip coming to rest (our own addition, like c_coin).
Notes notesOfClick();
// c_coin, c_coin2, c_coin3, c_coin4: a returning chip reaching the player, in one of four voices
// (our own addition; voice 0 to 3).
Notes notesOfCoinVoice(int voice);
// c_triple: the fanfare of a triple on a staked square (our own addition).
Notes notesOfTriple();
// c_nen: the festive background tune, played once through, a bar or so a part.
std::unique_ptr<Score> scoreOfNen();

} // namespace six
