// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion. Each one
// plays a single note at full strength into a mono take that a Mix then places.
#pragma once

#include "sound/Dsp.h"

#include <vector>

namespace six::play {

// One mono note from its onset, at unit strength.
using Take = std::vector<float>;

// Adds a decaying sine to a take from `offset` seconds: `decay` seconds to fall by 1/e. The take
// grows to hold the ring until it has died away.
void ring(Take& take, int rate, double offset, double hz, double decay, float gain);

// A single decaying sine.
Take strike(int rate, double hz, double decay);
// Band-passed noise shaped by a smooth rise and fall over `length` seconds.
Take swell(dsp::Noise& noise, int rate, double length, double centreHz, double q);
// One die knocking on porcelain: a short noise tick and two resonant modes near `hz`.
Take knock(dsp::Noise& noise, int rate, double hz);
// A small bell with the inharmonic partials of a struck bar; `sustain` scales how long it rings.
Take bell(int rate, double hz, double sustain);
// A plucked string (Karplus-Strong) sounding for `length` seconds; `bright` from 0 to 1.
Take pluck(dsp::Noise& noise, int rate, double hz, double length, double bright);
// A bamboo flute note held for `length` seconds, with a breathy attack and a vibrato that grows
// in, and a short release after it.
Take flute(dsp::Noise& noise, int rate, double hz, double length);

// What a pluck and a flute note draw from the noise and how long they are, known without
// making them: a score can place such a note now, move its noise past the note's share, and
// have the note made later from a copy of the noise as it was.
std::size_t pluckDraws(int rate, double hz); // its delay line, filled once
std::size_t pluckFrames(int rate, double length);
std::size_t fluteFrames(int rate, double length); // it draws one noise value a frame
// A hollow woodblock tap.
Take woodblock(int rate, double hz);
// A skin drum stroke: a low body and a slap of noise.
Take drum(dsp::Noise& noise, int rate);
// A clash of small cymbals.
Take cymbals(dsp::Noise& noise, int rate);
// A gong stroke that rings for seconds.
Take gong(int rate, double hz);
std::size_t gongFrames(int rate, double hz); // how long gong() is

} // namespace six::play
