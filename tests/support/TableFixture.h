// A game for tests: the real layout and images, a fixed clock, a seed, recording audio and a
// fresh temporary data folder. Its frames are the game's frames (a step, then a draw).
#pragma once

#include "common/Layout.h"
#include "runtime/Audio.h"
#include "runtime/Clock.h"
#include "runtime/ImageManifest.h"
#include "runtime/Random.h"
#include "table/Game.h"

#include <filesystem>
#include <memory>
#include <string>

namespace six::test {

std::filesystem::path assetsDir();

// A temporary folder removed again at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TableRig {
public:
    // Does not start the table: call start() (or write a save file first).
    explicit TableRig(std::uint64_t seed = 1, LocalTime time = {15, 6, 2026, 14, 0, 0});

    Table& start();
    Game& game() { return *game_; }
    Table& table() { return game_->table(); }
    GameState& state() { return table().state(); }
    World& world() { return table().world(); }
    Random& random() { return game_->random(); }

    // Before start: the rules draw from the test's own random source instead of the seed's.
    void useRulesRandom(Random& random);
    // Before start: the game plays through this audio instead of the rig's recording one.
    void useAudio(Audio& audio);
    // A new program on the rig's data folder: a fresh game on the same seed and clock, started.
    Table& startAgain();

    // Runs n of the game's frames.
    void run(int frames = 1);
    // The drawing of the last frame run.
    const DrawList& lastFrame() const { return lastFrame_; }
    // Queues a press or release at the centre of the first entity of a kind (its hit region).
    void press(Kind k);
    void release(Kind k);
    void pressAt(Vec2 p);
    void releaseAt(Vec2 p);

    std::filesystem::path saveFile() const { return data_.path() / "data4.ini"; }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    TempDir data_;
    ImageManifest images;
    Layout layout;
    FixedClock clock;
    RecordingAudio audio;

private:
    void makeGame();

    std::uint64_t seed_;
    Random* rulesRandom_ = nullptr;
    Audio* audio_ = &audio;
    std::unique_ptr<Game> game_;
    DrawList lastFrame_;
};

} // namespace six::test
