// A table for tests: the real layout and images, a fixed clock, a seeded random source,
// recording audio and a fresh temporary data folder.
#pragma once

#include "core/Layout.h"
#include "core/Table.h"
#include "runtime/Audio.h"
#include "runtime/Clock.h"
#include "runtime/ImageManifest.h"
#include "runtime/Random.h"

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
    Table& table() { return *table_; }
    GameState& state() { return table_->state(); }
    World& world() { return table_->world(); }

    // Runs n frames.
    void run(int frames = 1);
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
    Random random;
    Random sparkRandom;
    RecordingAudio audio;
    std::unique_ptr<Table> table_;
};

} // namespace six::test
