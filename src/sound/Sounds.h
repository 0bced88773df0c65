// The three sounds of the table, each built by its own composer.
#pragma once

#include "sound/Synth.h"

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

// c_soc: three dice rattling in the covered bowl, about a second.
SoundBuffer makeSoc();
// c_mo: the bowl lifted off the plate and a bright reveal chime.
SoundBuffer makeMo();
// c_nen: the festive background tune, played once through.
SoundBuffer makeNen();
// c_click: a stake chip coming to rest (beyond the design's three sounds).
SoundBuffer makeClick();
// c_coin: a returning chip reaching the player (beyond the design's three sounds).
SoundBuffer makeCoin();

} // namespace six
