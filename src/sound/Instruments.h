// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion. Each one
// plays a single note at full strength, as a voice that a Mix plays as its rendering reaches
// it, or as the whole mono take the voice plays.
#pragma once

#include "sound/Dsp.h"
#include "sound/Voice.h"

#include <memory>
#include <vector>

namespace six::play {

// One mono note from its onset, at unit strength.
using Take = std::vector<float>;

// A voice that draws on the noise as it plays has a copy of its own: the noise it was given
// moves past the voice's share at once, as making the whole take moves it, so that the notes
// after it draw the same values either way.

// A single decaying sine: `decay` seconds to fall by 1/e, cut once it has died away.
std::unique_ptr<Voice> strikeVoice(int rate, double hz, double decay);
// Band-passed noise shaped by a smooth rise and fall over `length` seconds.
std::unique_ptr<Voice> swellVoice(dsp::Noise& noise, int rate, double length, double centreHz,
                                  double q);
// One die knocking on porcelain: a short noise tick and two resonant modes near `hz`.
std::unique_ptr<Voice> knockVoice(dsp::Noise& noise, int rate, double hz);
// A small bell with the inharmonic partials of a struck bar; `sustain` scales how long it rings.
std::unique_ptr<Voice> bellVoice(int rate, double hz, double sustain);
// A plucked string (Karplus-Strong) sounding for `length` seconds; `bright` from 0 to 1. Its
// delay line is filled from the noise when the voice is made.
std::unique_ptr<Voice> pluckVoice(dsp::Noise& noise, int rate, double hz, double length,
                                  double bright);
// A bamboo flute note held for `length` seconds, with a breathy attack and a vibrato that grows
// in, and a short release after it.
std::unique_ptr<Voice> fluteVoice(dsp::Noise& noise, int rate, double hz, double length);
// A hollow woodblock tap.
std::unique_ptr<Voice> woodblockVoice(int rate, double hz);
// A skin drum stroke: a low body and a slap of noise.
std::unique_ptr<Voice> drumVoice(dsp::Noise& noise, int rate);
// A clash of small cymbals.
std::unique_ptr<Voice> cymbalsVoice(dsp::Noise& noise, int rate);
// A gong stroke that rings for seconds.
std::unique_ptr<Voice> gongVoice(int rate, double hz);

// The same notes as whole takes.
Take strike(int rate, double hz, double decay);
Take swell(dsp::Noise& noise, int rate, double length, double centreHz, double q);
Take knock(dsp::Noise& noise, int rate, double hz);
Take bell(int rate, double hz, double sustain);
Take pluck(dsp::Noise& noise, int rate, double hz, double length, double bright);
Take flute(dsp::Noise& noise, int rate, double hz, double length);
Take woodblock(int rate, double hz);
Take drum(dsp::Noise& noise, int rate);
Take cymbals(dsp::Noise& noise, int rate);
Take gong(int rate, double hz);

} // namespace six::play
