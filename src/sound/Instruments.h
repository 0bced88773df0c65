// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion.
#pragma once

#include "sound/Dsp.h"
#include "sound/Mix.h"

namespace six::play {

// A decaying sine struck at `at` seconds: `decay` seconds to fall by 1/e.
void strike(Mix& mix, double at, double hz, double decay, float gain, Pan pan);
// Band-passed noise shaped by a smooth rise and fall over `length` seconds.
void swell(Mix& mix, dsp::Noise& noise, double at, double length, double centreHz, double q,
           float gain, Pan pan);
// One die knocking on porcelain: a short noise tick and two resonant modes near `hz`.
void knock(Mix& mix, dsp::Noise& noise, double at, double hz, float gain, Pan pan);
// A small bell with the inharmonic partials of a struck bar; `ring` scales how long it sounds.
void bell(Mix& mix, double at, double hz, double ring, float gain, Pan pan);
// A plucked string (Karplus-Strong); `bright` from 0 (dark) to 1 (bright).
void pluck(Mix& mix, dsp::Noise& noise, double at, double hz, double length, double bright,
           float gain, Pan pan);
// A bamboo flute note with a breathy attack and a vibrato that grows in.
void flute(Mix& mix, dsp::Noise& noise, double at, double length, double hz, float gain, Pan pan);
// A hollow woodblock tap.
void woodblock(Mix& mix, double at, double hz, float gain, Pan pan);
// A skin drum stroke: a low body and a slap of noise.
void drum(Mix& mix, dsp::Noise& noise, double at, float gain, Pan pan);
// A clash of small cymbals.
void cymbals(Mix& mix, dsp::Noise& noise, double at, float gain, Pan pan);
// A gong stroke that rings for seconds.
void gong(Mix& mix, double at, double hz, float gain, Pan pan);

} // namespace six::play
