// The game: its clock, the rules' random source and the sparks' (both derived here from one
// seed), the audio and the table. A frame is one logic step, then one draw, since draw handlers
// act on the table (the serial label draws its colour from the rules' random source, the sparks
// burst there). The window, the headless run, the screenshot, the benchmarks and the test rigs
// all run this frame, so a replay and an in-process run with the same seed agree frame by frame.
#pragma once

#include "runtime/Audio.h"
#include "runtime/Clock.h"
#include "runtime/FrameSource.h"
#include "runtime/Random.h"
#include "table/Table.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace six {

class Game final : public FrameSource {
public:
    struct Setup {
        const ImageManifest& images;
        const Layout& layout;
        std::filesystem::path dataDir;
        // The caller's clock (a fixed one for replays and tests), or the real clock when null.
        Clock* clock = nullptr;
        // Every draw reproducible from this seed; reseeded from the clock when empty.
        std::optional<std::uint64_t> seed = std::nullopt;
        // Silence when null.
        Audio* audio = nullptr;
        // Tests only: a random source of their own for the rules (the sparks still draw from
        // the game's).
        Random* rulesRandom = nullptr;
        // The language asked for (--lang), which wins over the one chosen on the card, and the
        // locale's, which the card's choice wins over.
        std::optional<Lang> lang = std::nullopt;
        Lang localeLang = Lang::en;
    };

    explicit Game(Setup setup);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Places the layout and runs the table room start (not a frame).
    void start() { table_->start(); }
    void frame(DrawList& out) override;
    // The started table drawn once, with no step: the picture of a run of no frames. Its draw
    // handlers act on the table as a frame's do, so it ends such a run.
    void drawBeforeFirstFrame(DrawList& out);
    World& world() override { return table_->world(); }

    Table& table() { return *table_; }
    const Table& table() const { return *table_; }
    Clock& clock() { return *clock_; }
    Random& random() { return *random_; }
    Random& sparkRandom() { return *sparkRandom_; }
    Audio& audio() { return *audio_; }

private:
    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    std::unique_ptr<Random> ownRandom_;
    Random* random_;
    std::unique_ptr<Random> sparkRandom_;
    NullAudio silence_;
    Audio* audio_;
    // The sound effects pass while the settings let them; the music always does.
    class EffectsGate final : public Audio {
    public:
        explicit EffectsGate(Audio& inner) : inner_(inner) {}
        void play(std::string_view sound, int priority, bool loop) override;
        void stop(std::string_view sound) override { inner_.stop(sound); }
        bool isPlaying(std::string_view sound) const override { return inner_.isPlaying(sound); }
        const Settings* settings = nullptr;

    private:
        Audio& inner_;
    };
    EffectsGate gate_;
    std::unique_ptr<Table> table_; // last: it uses everything above
};

// The sparks' seed, derived from the game's.
std::uint64_t sparkSeed(std::uint64_t seed);

} // namespace six
