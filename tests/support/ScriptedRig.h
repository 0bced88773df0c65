// Fixtures of the outcome and state controller tests: a random source that answers from a script,
// a table built on it, and helpers that write and edit seed stores.
#pragma once

#include "support/TableFixture.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace six::test {

// Answers integer() from its script while one is queued, otherwise draws as a seeded source.
// Records every range asked for, and counts draws that no reseed preceded.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(const Clock& clock) : Random(clock, 7) {}

    void reseed() override;
    std::int64_t integer(std::int64_t lo, std::int64_t hi) override;

    // Queues answers (an answer outside the range asked for fails the test) and forgets what
    // was recorded so far.
    void script(const std::vector<std::int64_t>& answers);
    bool scriptDone() const { return answers_.empty(); }

    // Per scripted draw: the range asked for, and whether a reseed came since the last draw.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    std::vector<bool> reseededBefore;

private:
    std::deque<std::int64_t> answers_;
    bool reseeded_ = false;
};

// A table on a scripted random source, with the real layout and a fixed clock.
class ScriptedRig {
public:
    explicit ScriptedRig(LocalTime time = {15, 6, 2026, 14, 0, 0});
    Table& start() { return rig_.start(); }
    Table& table() { return rig_.table(); }
    GameState& state() { return rig_.state(); }
    std::filesystem::path saveFile() const { return rig_.saveFile(); }

private:
    TableRig rig_;

public:
    FixedClock& clock;
    ScriptedRandom random;
};

// Group sums of a seed store, in the group order k ww ee rr tt yy uu ii.
using GroupSums = std::array<int, 8>;
// Writes an unedited seed store (bits, "sauso", "A1", "A2") whose groups have these sums, with
// "ee1" = 1; returns its "sauso".
double writeStore(const std::filesystem::path& file, const GroupSums& sums);

std::string fileText(const std::filesystem::path& file);
// The keys of the file, section by section, as "section/key" in file order.
std::vector<std::string> fileKeys(const std::filesystem::path& file);
double readKey(const std::filesystem::path& file, const std::string& key);
void writeKey(const std::filesystem::path& file, const std::string& key, const std::string& value);
void removeKey(const std::filesystem::path& file, const std::string& key);

} // namespace six::test
