// The real game killed with SIGKILL at random moments of many turns: after every kill the save
// file reads whole, holds the seed store unchanged and a balance that some open press wrote.
#include "ProcessRun.h"
#include "common/SaveFile.h"
#include "runtime/IniFile.h"
#include "support/TableFixture.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

namespace six::test {
namespace {

namespace fs = std::filesystem;

constexpr int kTurns = 24;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 200; // the unoptimized sanitizer build plays about ten times slower
#else
constexpr int kKills = 400;
#endif
constexpr int kParallelRuns = 8;
constexpr const char* kClock = "2026-06-15 14:00:00";
constexpr const char* kSeed = "424242";

// Turns with stakes of changing values on changing squares, so most open presses write a
// balance of their own.
std::string turnsScript() {
    static const char* chips[] = {"1k", "2k", "5k", "10k", "20k", "50k", "100k", "200k", "500k"};
    static const char* squares[] = {"iconbau", "iconcua", "icontom", "iconca", "iconnai", "iconga"};
    std::string s;
    for (int i = 0; i < kTurns; ++i) {
        s += "press mosoc\nwait 8\n";
        s += std::string("press ") + chips[(i * 4) % 9] + "\n";
        s += std::string("release ") + squares[i % 6] + "\nwait 1\n";
        s += std::string("release ") + squares[(i * 5 + 2) % 6] + "\nwait 22\n";
        s += "press mosoc\nwait 1\ndump\nwait 100\n";
    }
    return s;
}

std::vector<std::string> gameArgs(const fs::path& data, const fs::path& script,
                                  const fs::path& dump) {
    return {"--headless", "--data-dir", data.string(),   "--rng-seed", kSeed,        "--clock",
            kClock,       "--script",   script.string(), "--dump",     dump.string()};
}

std::string fileText(const fs::path& p) {
    std::string s;
    readWholeFile(p, s);
    return s;
}

// The 75 seed-store values as the file holds them.
std::map<std::string, std::string> seedStore(const fs::path& file) {
    IniFile ini;
    ini.open(file);
    std::map<std::string, std::string> out;
    for (int g = 0; g < kSeedGroups; ++g)
        for (int b = 0; b < kBitsPerGroup; ++b)
            out[seedBitKey(g, b)] = ini.readText(kSeedSection, seedBitKey(g, b), "<missing>");
    for (const char* key : {kSeedKey, kFirstCheckKey, kSecondCheckKey})
        out[key] = ini.readText(kSeedSection, key, "<missing>");
    return out;
}

struct KillFindings {
    std::mutex lock;
    std::vector<std::string> faults;
    std::set<double> balancesSeen;
    int kills = 0;
    int ranToTheEnd = 0;
    int writesInFlight = 0; // kills that left a temporary file beside the save file
};

TEST(CrashTest, AKilledGameNeverLosesTheSaveFile) {
    TempDir work;
    const fs::path script = work.path() / "turns.txt";
    std::ofstream(script) << turnsScript();

    // The start file: a first start writes the seed store and the balance of 999.
    const fs::path startDir = work.path() / "start";
    fs::create_directories(startDir);
    ProcessOptions first;
    first.args = {"--headless", "--data-dir", startDir.string(), "--rng-seed", kSeed,
                  "--clock",    kClock,       "--frames",        "1"};
    ASSERT_EQ(runProcess(gameBinary(), first).exitCode, 0);
    const fs::path startFile = startDir / "data4.ini";
    const std::string startBytes = fileText(startFile);
    const auto store = seedStore(startFile);
    ASSERT_EQ(store.size(), 75u);
    ASSERT_NE(store.at(kSeedKey), "<missing>");

    // The reference run, never killed, gives every balance an open press can write.
    const fs::path refDir = work.path() / "reference";
    fs::create_directories(refDir);
    ProcessOptions ref;
    ref.args = gameArgs(refDir, script, work.path() / "reference.jsonl");
    // Its length, the shortest of three runs, spans the kill moments.
    ProcessResult refRun;
    auto refTime = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        fs::copy_file(startFile, refDir / "data4.ini", fs::copy_options::overwrite_existing);
        const auto refStart = std::chrono::steady_clock::now();
        refRun = runProcess(gameBinary(), ref);
        refTime = std::min(refTime, std::chrono::steady_clock::now() - refStart);
    }
    ASSERT_EQ(refRun.exitCode, 0) << refRun.errorText;
    std::set<double> written{999};
    std::ifstream dumps(work.path() / "reference.jsonl");
    int opens = 0;
    for (std::string line; std::getline(dumps, line); ++opens)
        written.insert(nlohmann::json::parse(line)["state"]["diemluu"].get<double>());
    ASSERT_EQ(opens, kTurns);
    // Enough different balances that a kill mid-run is told apart from one before any write.
    ASSERT_GT(written.size(), static_cast<size_t>(kTurns / 2));
    {
        IniFile end;
        end.open(refDir / "data4.ini");
        EXPECT_TRUE(written.count(end.readNumber(kBalanceSection, kBalanceKey, -1)));
    }

    KillFindings found;
    std::atomic<int> next{0};
    const auto refMicros = std::chrono::duration_cast<std::chrono::microseconds>(refTime).count();
    auto killer = [&](int lane) {
        const fs::path dir = work.path() / ("lane" + std::to_string(lane));
        std::mt19937_64 rng(static_cast<std::uint64_t>(lane) * 7919 + 1);
        for (int k = next++; k < kKills; k = next++) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::ofstream(dir / "data4.ini", std::ios::binary) << startBytes;
            ProcessOptions run;
            run.args = gameArgs(dir, script, dir / "dump.jsonl");
            // Anywhere from before the first frame to just past the end of the run.
            run.killAfter = std::chrono::microseconds(static_cast<std::int64_t>(
                rng() % static_cast<std::uint64_t>(refMicros * 11 / 10 + 1)));
            const ProcessResult r = runProcess(gameBinary(), run);

            std::vector<std::string> faults;
            const fs::path file = dir / "data4.ini";
            const std::string bytes = fileText(file);
            IniFile ini;
            ini.open(file);
            const double diem = ini.readNumber(kBalanceSection, kBalanceKey, -1);
            if (bytes.empty() || !scanIni(bytes).whole || !ini.readCleanly())
                faults.push_back("the save file does not read whole");
            if (!written.count(diem))
                faults.push_back("diem = " + formatNumber(diem) + " was never written");
            if (seedStore(file) != store)
                faults.push_back("the seed store changed");
            bool inFlight = false;
            for (const auto& e : fs::directory_iterator(dir)) {
                const std::string name = e.path().filename().string();
                inFlight = inFlight || name.starts_with("data4.ini.tmp");
                if (name.starts_with("data4.ini.unreadable"))
                    faults.push_back("a copy of an unreadable file was made");
            }
            if (!r.killed && r.exitCode != 0)
                faults.push_back("the run failed: " + r.errorText);

            std::lock_guard<std::mutex> hold(found.lock);
            found.kills += r.killed ? 1 : 0;
            found.ranToTheEnd += r.killed ? 0 : 1;
            found.writesInFlight += inFlight ? 1 : 0;
            found.balancesSeen.insert(diem);
            for (auto& f : faults)
                found.faults.push_back("kill " + std::to_string(k) + ": " + f);
        }
        fs::remove_all(dir);
    };
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kParallelRuns; ++lane)
        lanes.emplace_back(killer, lane);
    for (auto& t : lanes)
        t.join();

    for (const auto& f : found.faults)
        ADD_FAILURE() << f;
    std::cout << "kills: " << found.kills << ", runs that ended first: " << found.ranToTheEnd
              << ", kills with a write in flight: " << found.writesInFlight
              << ", different balances found on disk: " << found.balancesSeen.size() << " of "
              << written.size() << "\n";
    // The kills must have landed all over the run, not only before the first write.
    EXPECT_GT(found.kills, kKills / 2);
    EXPECT_GT(found.balancesSeen.size(), written.size() / 2);
}

} // namespace
} // namespace six::test
