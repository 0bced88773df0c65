// The real game on a data folder it must share, cannot write or is tricked into: two games at
// once, a first start on a full disk or a folder in the file's place, a balance that cannot be
// saved, a planted link, and SIGINT or SIGTERM in mid-run.
#include "ProcessRun.h"
#include "common/SaveFile.h"
#include "runtime/IniFile.h"
#include "support/TableFixture.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace six::test {
namespace {

namespace fs = std::filesystem;

// One turn (a stake of 5 on the gourd and one on the crab), the dump after its open press, then
// a wait far longer than any test.
constexpr const char* kTurnThenWait = "press mosoc\nwait 8\npress 5k\nrelease iconbau\nwait 1\n"
                                      "release iconcua\nwait 22\npress mosoc\nwait 1\ndump\n"
                                      "wait 1000000000\n";
constexpr const char* kTurn = "press mosoc\nwait 8\npress 5k\nrelease iconbau\nwait 22\n"
                              "press mosoc\nwait 100\n";

std::string fileText(const fs::path& p) {
    std::string s;
    readWholeFile(p, s);
    return s;
}

std::vector<std::string> gameArgs(const fs::path& data, const fs::path& script,
                                  const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--headless",          "--data-dir", data.string(),
                                  "--rng-seed",          "7",          "--clock",
                                  "2026-06-15 14:00:00", "--script",   script.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The game under a full disk: no file it writes may grow past 512 bytes, less than a save file
// and more than what it says on standard error (a file too).
ProcessResult runOnAFullDisk(const std::vector<std::string>& args) {
    ProcessOptions o;
    o.args = {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", gameBinary().string()};
    o.args.insert(o.args.end(), args.begin(), args.end());
    return runProcess("/bin/sh", o);
}

// Waits until the file holds at least one line; false after the limit.
bool waitForALine(const fs::path& file, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fileText(file).find('\n') != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

double diemIn(const fs::path& file) {
    IniFile ini;
    ini.open(file);
    return ini.readNumber(kBalanceSection, kBalanceKey, -1);
}

TEST(SaveFolderTest, ASecondGameOnTheFolderRefusesAtOnceAndTheFirstPlaysOn) {
    TempDir work;
    const fs::path data = work.path() / "data";
    const fs::path save = data / "data4.ini";
    const fs::path longRun = work.path() / "long.txt";
    const fs::path turn = work.path() / "turn.txt";
    std::ofstream(longRun) << kTurnThenWait;
    std::ofstream(turn) << kTurn;

    ProcessOptions first;
    first.args = gameArgs(data, longRun, {"--dump", (work.path() / "first.jsonl").string()});
    ChildProcess a(gameBinary(), first);
    ASSERT_TRUE(waitForALine(work.path() / "first.jsonl")) << "the first game never played";
    const double played =
        nlohmann::json::parse(fileText(work.path() / "first.jsonl"))["state"]["diemluu"];
    const std::string before = fileText(save);
    ASSERT_EQ(diemIn(save), played);
    ASSERT_NE(played, 999); // the turn changed the balance that the first start wrote

    ProcessOptions second;
    second.args = gameArgs(data, turn);
    second.limit = std::chrono::seconds(20);
    const ProcessResult b = runProcess(gameBinary(), second);
    EXPECT_TRUE(b.exited);
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_EQ(b.errorText,
              "sixsquares: another game is already playing on " + save.string() + "\n");
    EXPECT_EQ(fileText(save), before) << "the second game wrote the first one's file";

    EXPECT_TRUE(a.running());
    const ProcessResult endA = a.stop(SIGTERM);
    EXPECT_TRUE(endA.exited);
    EXPECT_EQ(endA.exitCode, 0) << endA.errorText;
    EXPECT_EQ(diemIn(save), played);

    // The folder is free again once its game has ended, killed outright as well.
    ProcessOptions third = first;
    third.args = gameArgs(data, longRun, {"--dump", (work.path() / "third.jsonl").string()});
    ChildProcess c(gameBinary(), third);
    ASSERT_TRUE(waitForALine(work.path() / "third.jsonl"));
    EXPECT_EQ(c.stop(SIGKILL).signal, SIGKILL);
    const ProcessResult d = runProcess(gameBinary(), second);
    EXPECT_EQ(d.exitCode, 0) << d.errorText;
}

// A store that cannot reach the file would fail the check at every landing: the game does not
// start, and says where and why.
TEST(SaveFolderTest, AFirstStartThatCannotWriteItsSeedStoreDoesNotStart) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& data);
        bool fullDisk;
        std::string message; // "{}" for the data folder
    } cases[] = {
        {"data4.ini a folder", [](const fs::path& d) { fs::create_directories(d / "data4.ini"); },
         false, "cannot create the seed store in {}: data4.ini is a folder"},
        {"the data folder a file", [](const fs::path& d) { std::ofstream(d) << "x"; }, false,
         "cannot use the data folder {}: it is a file, not a folder"},
        {"a full disk", [](const fs::path&) {}, true,
         "cannot create the seed store in {}: File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        const fs::path data = work.path() / "data";
        c.make(data);
        const std::vector<std::string> args = {"--headless", "--data-dir", data.string(),
                                               "--frames", "30"};
        ProcessOptions o;
        o.args = args;
        const ProcessResult r = c.fullDisk ? runOnAFullDisk(args) : runProcess(gameBinary(), o);
        std::string want = "sixsquares: " + c.message + "\n";
        want.replace(want.find("{}"), 2, data.string());
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.errorText, want);
    }
}

TEST(SaveFolderTest, ABalanceThatCannotBeSavedIsReportedAtQuitWithCodeOne) {
    TempDir work;
    const fs::path data = work.path() / "data";
    const fs::path turn = work.path() / "turn.txt";
    std::ofstream(turn) << kTurn;
    ProcessOptions firstStart;
    firstStart.args = {"--headless", "--data-dir", data.string(), "--frames", "1"};
    ASSERT_EQ(runProcess(gameBinary(), firstStart).exitCode, 0);
    const std::string before = fileText(data / "data4.ini");

    const ProcessResult r = runOnAFullDisk(gameArgs(data, turn));
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 1);
    const std::string path = (data / "data4.ini").string();
    EXPECT_EQ(r.errorText.rfind("sixsquares: could not save the balance in " + path +
                                    ": File too large; the game keeps it and tries again at the "
                                    "next open press and at quit\n",
                                0),
              0u)
        << r.errorText;
    EXPECT_NE(r.errorText.find("\nsixsquares: the balance "), std::string::npos) << r.errorText;
    EXPECT_NE(r.errorText.find(" is not saved: cannot write " + path + ": File too large\n"),
              std::string::npos)
        << r.errorText;
    EXPECT_EQ(fileText(data / "data4.ini"), before);
}

TEST(SaveFolderTest, ASaveFileThatIsALinkIsRefusedAndNothingIsWrittenThroughIt) {
    TempDir work;
    const fs::path data = work.path() / "data";
    fs::create_directories(data);
    const fs::path victim = work.path() / "precious.txt";
    std::ofstream(victim) << "[1]\ndiem = 5\n";
    fs::create_symlink(victim, data / "data4.ini");
    ProcessOptions o;
    o.args = {"--headless", "--data-dir", data.string(), "--frames", "30"};
    const ProcessResult r = runProcess(gameBinary(), o);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errorText, "sixsquares: " + (data / "data4.ini").string() +
                               " is a symbolic link; the game keeps its save file only as a "
                               "regular file in its data folder\n");
    EXPECT_TRUE(fs::is_symlink(data / "data4.ini"));
    EXPECT_EQ(fileText(victim), "[1]\ndiem = 5\n");
}

TEST(SaveFolderTest, SigintAndSigtermEndAHeadlessRunWithCodeZeroAndTheFileWhole) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDir work;
        const fs::path data = work.path() / "data";
        const fs::path longRun = work.path() / "long.txt";
        std::ofstream(longRun) << kTurnThenWait;
        ProcessOptions o;
        o.args = gameArgs(data, longRun, {"--dump", (work.path() / "dump.jsonl").string()});
        ChildProcess game(gameBinary(), o);
        ASSERT_TRUE(waitForALine(work.path() / "dump.jsonl"));
        const ProcessResult r = game.stop(signal);
        EXPECT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.exitCode, 0) << r.errorText;
        const std::string bytes = fileText(data / "data4.ini");
        EXPECT_TRUE(scanIni(bytes).whole) << bytes;
        EXPECT_NE(diemIn(data / "data4.ini"), -1);
    }
}

} // namespace
} // namespace six::test
