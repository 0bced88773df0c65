// The game's services and its frame.
#include "table/Game.h"

#include "sound/SoundId.h"

#include <cassert>

namespace six {

// Builds the game's services and runs its frame. The constructor takes the caller's clock, random
// source and audio or falls back on its own, then hands them to the table, with sound passing
// through the gate. Each frame steps the table before drawing it. A given seed feeds the game's
// own rules source directly and the sparks through this mix.
std::uint64_t sparkSeed(std::uint64_t seed) {
    return mix64(seed ^ 0x5A5A5A5A5A5A5A5AULL);
}

namespace {

std::unique_ptr<Random> seededOrReal(const Clock& clock, std::optional<std::uint64_t> seed) {
    return seed ? std::make_unique<Random>(clock, *seed) : std::make_unique<Random>(clock);
}

} // namespace

Game::Game(Setup s)
    : ownClock_(s.clock ? nullptr : std::make_unique<RealClock>()),
      clock_(s.clock ? s.clock : ownClock_.get()),
      ownRandom_(s.rulesRandom ? nullptr : seededOrReal(*clock_, s.seed)),
      random_(s.rulesRandom ? s.rulesRandom : ownRandom_.get()),
      sparkRandom_(
          seededOrReal(*clock_, s.seed ? std::optional(sparkSeed(*s.seed)) : std::nullopt)),
      audio_(s.audio ? s.audio : &silence_), gate_(*audio_) {
    table_ = std::make_unique<Table>(TableAccess::Services{s.images, s.layout, *clock_, *random_,
                                                           *sparkRandom_, gate_, s.dataDir});
    table_->startLanguage(s.lang, s.localeLang);
    // Set only now because the settings live in the table; while the pointer is null the gate lets
    // each sound through.
    gate_.settings = &table_->settings();
}

void Game::EffectsGate::play(std::string_view sound, int priority, bool loop) {
    if (sound == soundName(SoundId::c_nen) || !settings || settings->effects)
        inner_.play(sound, priority, loop);
}

void Game::frame(DrawList& out) {
    table_->step();
    out.clear();
    table_->draw(out);
}

void Game::drawBeforeFirstFrame(DrawList& out) {
    assert(table_->world().frame() == 0);
    out.clear();
    table_->draw(out);
}

} // namespace six
