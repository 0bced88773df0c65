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
// The chips' own small sounds stay quiet, under the turn sounds and the music.
constexpr double kQuietPeak = 0.12;

// A sound's notes in their mix, and how loud the finished sound is at its loudest.
struct Notes {
    Mix mix;
    double peakLevel;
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
// c_coin: a returning chip reaching the player (our own addition).
Notes notesOfCoin();
// c_nen: the festive background tune, played once through, a bar or so a part.
std::unique_ptr<Score> scoreOfNen();

} // namespace six
