// The real sixsquares binary: replays with dumps, screenshots, bad scripts and options, missing
// assets, determinism, the sound export, and the window under a virtual display.
#include "app/Replay.h"
#include "app/Script.h"
#include "support/TableFixture.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace six {
namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

struct BinaryTest : ::testing::Test {
    test::TempDir work;
    const std::filesystem::path data = work.path() / "data";

    // Runs a shell command in the work folder with a text on standard input, keeping what it
    // writes.
    Result exec(const std::string& command, const std::string& input = "") {
        const auto in = work.path() / "stdin.txt";
        const auto out = work.path() / "stdout.txt";
        const auto err = work.path() / "stderr.txt";
        std::ofstream(in, std::ios::binary) << input;
        const std::string cmd = "cd '" + work.path().string() + "' && " + command + " <'" +
                                in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }
    // Runs the binary with the arguments (shell words) and a script on standard input.
    Result run(const std::string& args, const std::string& script = "",
               const std::string& env = "") {
        return exec(env + " '" + SIXSQUARES_BINARY + "' " + args, script);
    }
    Result replay(const std::string& script, const std::string& more = "") {
        return run("--headless --data-dir '" + data.string() +
                       "' --rng-seed 7 --clock '2026-01-29 20:00:00' --script - " + more,
                   script);
    }
};

TEST_F(BinaryTest, AScriptThatWaitsAndDumpsPrintsOneJsonLine) {
    const Result r = replay("# thirty frames\nwait 30\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u) << r.out;
    const auto j = nlohmann::json::parse(out[0]);
    EXPECT_EQ(j.at("frame"), 30);
    EXPECT_TRUE(j.at("state").is_object());
    EXPECT_TRUE(j.at("state").contains("tao_day"));
    ASSERT_TRUE(j.at("entities").is_array());
    EXPECT_EQ(j.at("entities").at(0).at("kind"), "toado");
}

// The same seed, clock and script give the same dump lines from the binary and from a game run in
// this process: every frame anywhere is the game's frame, its draw included.
TEST_F(BinaryTest, TheBinarysReplayAndAnInProcessRunGiveTheSameDumps) {
    const std::string script = "wait 30\npress mosoc\nrelease mosoc\nwait 40\npress 5k\n"
                               "release 5k\nrelease iconcua\nwait 2\nrelease iconbau\nwait 25\n"
                               "dump\npress mosoc\nrelease mosoc\nwait 90\ndump\nkey enter\n"
                               "wait 60\ndump\n";
    const Result r = replay(script);
    ASSERT_EQ(r.code, 0) << r.err;

    test::TempDir inProcessData;
    const auto images = ImageManifest::load(test::assetsDir());
    const auto layout = Layout::load(test::assetsDir());
    FixedClock clock(LocalTime{29, 1, 2026, 20, 0, 0}, 0.0);
    Game game({images, layout, inProcessData.path(), &clock, 7});
    game.start();
    std::ostringstream dumps;
    Replay(game, dumps).run(parseScript(script), 0);

    const auto binary = lines(r.out);
    const auto inProcess = lines(dumps.str());
    ASSERT_EQ(binary.size(), 3u);
    EXPECT_EQ(binary, inProcess);
    // Stakes flew, so the dumps hold drawn angles of chips and the serial label's colour.
    EXPECT_NE(binary[0].find("\"kind\":\"tien\""), std::string::npos);
}

TEST_F(BinaryTest, DumpsGoToTheDumpFileAndFramesRunAfterTheScript) {
    const auto file = work.path() / "dump.jsonl";
    const Result r =
        replay("wait 2\ndump\nrelease amthanh\n", "--frames 3 --dump '" + file.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const auto out = lines(readFile(file));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(out[0]).at("frame"), 2);
}

TEST_F(BinaryTest, ScreenshotsArePngsOfTheTableTimesTheScale) {
    const Layout layout = Layout::load(test::assetsDir());
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const auto png = work.path() / ("shot" + std::to_string(scale) + ".png");
        const Result r = run("--headless --data-dir '" + data.string() +
                             "' --rng-seed 1 --frames 5 --screenshot '" + png.string() +
                             "' --scale " + std::to_string(scale));
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string bytes = readFile(png);
        ASSERT_GT(bytes.size(), 24u);
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(bytes.substr(12, 4), "IHDR");
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) |
                   (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        EXPECT_EQ(be32(16), static_cast<int>(layout.width) * scale);
        EXPECT_EQ(be32(20), static_cast<int>(layout.height) * scale);
    }
}

TEST_F(BinaryTest, ABadScriptLineEndsWithCodeTwoNamingItAndRunsNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\ndump\njump 2\n", "script line 3: unknown command \"jump\""},
        {"wait 1\n# comment\n\npress foo\n", "script line 4: unknown entity \"foo\""},
        {"wait 1x\n", "script line 1: wait needs a whole number of frames"},
        {"dump\nwait 0\n", "script line 2: wait needs at least 1 frame"},
        {"press 10 ten\n", "script line 1: expected a table coordinate"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        const Result r = replay(script);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.out, ""); // not even the dump before the bad line
        EXPECT_FALSE(std::filesystem::exists(data / "data4.ini")); // the table never started
    }
}

TEST_F(BinaryTest, BadOptionsEndWithCodeTwo) {
    for (const char* args :
         {"--headless --frames x", "--rng-seed 3", "--headless --bogus",
          "--headless --script '/nonexistent/script.txt'", "--headless --frames ' 5'",
          "--headless --screenshot shot.jpg", "--export-sounds ''", "--data-dir ''"}) {
        SCOPED_TRACE(args);
        const Result r = run(args + std::string(" --data-dir '") + data.string() + "'");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_FALSE(std::filesystem::exists(data));
        // Nothing written in the folder it was started in.
        for (const auto& entry : std::filesystem::directory_iterator(work.path()))
            EXPECT_EQ(entry.path().filename().string().rfind("std", 0), 0u) << entry.path();
    }
}

TEST_F(BinaryTest, AScriptThatIsAFolderOrTooLongEndsWithCodeTwoNamingIt) {
    const auto longScript = work.path() / "long.txt";
    {
        // One command too long to be one: more than the limit before its line ends.
        std::ofstream out(longScript, std::ios::binary);
        const std::string letters(1 << 20, 'x');
        for (std::int64_t written = 0; written <= kMaxScriptBytes; written += letters.size())
            out << letters;
    }
    const std::pair<std::string, std::string> cases[] = {
        {work.path().string(), "sixsquares: the script " + work.path().string() + " is a folder\n"},
        {longScript.string(), "sixsquares: the script " + longScript.string() +
                                  " holds more than 16 MiB of commands, the most a script may "
                                  "hold\n"},
        {"/nonexistent/script.txt",
         "sixsquares: the script /nonexistent/script.txt cannot be read: No such file or "
         "directory\n"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        const Result r =
            run("--headless --data-dir '" + data.string() + "' --script '" + script + "'");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, message);
        EXPECT_FALSE(std::filesystem::exists(data)); // nothing was run, no folder made
    }
}

// The limit counts commands: a script longer than it in comments and blank lines runs.
TEST_F(BinaryTest, CommentsAndBlankLinesDoNotCountTowardTheScriptLimit) {
    const auto script = work.path() / "commented.txt";
    {
        std::ofstream out(script, std::ios::binary);
        const std::string comments = "# " + std::string(1000, '-') + "\n\n  \t\n";
        out << "wait 2\n";
        for (std::int64_t written = 0; written <= kMaxScriptBytes + (1 << 20);
             written += comments.size())
            out << comments;
        out << "#" << std::string(2 << 20, '#') << "\ndump\n";
    }
    ASSERT_GT(std::filesystem::file_size(script), static_cast<std::uintmax_t>(kMaxScriptBytes));
    const Result r =
        run("--headless --data-dir '" + data.string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(out[0]).at("frame"), 2);
}

// A command that can only fail while the script runs ends with its own code: the frames before
// it ran (their dumps are written), nothing after it, and no screenshot of a run cut short.
TEST_F(BinaryTest, AnEntityMissingAtRunTimeStopsTheRunWithCodeThree) {
    const auto png = work.path() / "stopped.png";
    const Result r =
        replay("wait 3\ndump\npress tien\nwait 5\ndump\n", "--screenshot '" + png.string() + "'");
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "sixsquares: script line 3: no tien on the table at frame 3, the run "
                     "stopped there\n");
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(out[0]).at("frame"), 3);
    EXPECT_FALSE(std::filesystem::exists(png));
}

// Bytes of a script line or a path that a terminal would act on come back escaped, on one line.
TEST_F(BinaryTest, ControlBytesOfABadScriptOrPathAreEscapedInTheMessage) {
    std::string binary;
    for (int c = 0; c < 256; ++c)
        binary += static_cast<char>(c == '\n' || c == '#' ? 'x' : c);
    const auto escPath = work.path() / "\x1b[2Jgone\x07.txt";
    struct Case {
        std::string args, input, message;
    };
    const Case cases[] = {
        {"", "wait 1\n\x1b]0;title\x07 2\n",
         "sixsquares: script line 2: unknown command \"\\x1b]0;title\\x07\"\n"},
        {"", "press \x1b[31mred\r\n",
         "sixsquares: script line 1: unknown entity \"\\x1b[31mred\"\n"},
        {"", binary, ""},
        {"--dump '" + escPath.string() + "/x'", "",
         "sixsquares: cannot write the dump file " + work.path().string() +
             "/\\x1b[2Jgone\\x07.txt/x: No such file "
             "or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = replay(c.input, c.args);
        EXPECT_NE(r.code, 0);
        if (!c.message.empty()) {
            EXPECT_EQ(r.err, c.message);
        }
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        const std::string body = r.err.substr(0, r.err.size() - 1);
        for (char ch : body)
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f) << r.err;
    }
    const Result r =
        run("--headless --data-dir '" + data.string() + "' --script '" + escPath.string() + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "sixsquares: the script " + work.path().string() +
                         "/\\x1b[2Jgone\\x07.txt cannot be read: No such file or directory\n");
}

// What would fail only at the end of a run is told before anything runs, or told with its reason.
TEST_F(BinaryTest, AnOutputThatCannotBeWrittenIsToldBeforeTheRunWithItsReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frames 2 --screenshot /nonexistent/shot.png",
         "sixsquares: cannot write the screenshot /nonexistent/shot.png: No such file or "
         "directory\n"},
        {"--headless --frames 2 --screenshot '" + work.path().string() + "/'.png",
         "sixsquares: cannot write the screenshot " + work.path().string() +
             "/.png: Is a directory\n"},
        {"--export-sounds /proc/nope", "sixsquares: cannot make the folder /proc/nope: No such "
                                       "file or directory\n"},
    };
    std::filesystem::create_directory(work.path() / ".png");
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args);
        const Result r = run(args + " --data-dir '" + data.string() + "'");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, message);
        EXPECT_FALSE(std::filesystem::exists(data)); // the table never started
    }
}

TEST_F(BinaryTest, AScreenshotThatCannotBeWrittenEndsWithCodeOneNamingIt) {
    // A full disk shows only when the PNG is written.
    const auto full = work.path() / "full.png";
    std::filesystem::create_symlink("/dev/full", full);
    const Result r = run("--headless --data-dir '" + data.string() + "' --frames 2 --screenshot '" +
                         full.string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("sixsquares: cannot write the screenshot " + full.string() + ": ", 0), 0u)
        << r.err;
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
}

TEST_F(BinaryTest, TheSameSeedAndClockGiveTheSameRunAndAnotherSeedAnother) {
    const std::string script = "wait 20\ndump\npress mosoc\nrelease mosoc\nwait 60\ndump\n"
                               "press iconcua\nrelease iconcua\nwait 30\ndump\n"
                               "press mosoc\nrelease mosoc\nwait 90\ndump\n";
    auto dumpsFor = [&](int seed, const char* dir) {
        const Result r =
            run("--headless --data-dir '" + (work.path() / dir).string() + "' --rng-seed " +
                    std::to_string(seed) + " --clock '2026-01-29 20:00:00' --script -",
                script);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(lines(r.out).size(), 4u);
        return r.out;
    };
    const std::string first = dumpsFor(11, "a");
    EXPECT_EQ(dumpsFor(11, "b"), first);
    EXPECT_NE(dumpsFor(12, "c"), first);
}

TEST_F(BinaryTest, AMissingOrBrokenAssetStopsTheGameNamingTheFile) {
    struct Case {
        const char* file;
        const char* content; // nullptr: remove the file
        bool screenshot;
    };
    const Case cases[] = {
        {"layout.json", "{ not json", false},
        {"images.json", nullptr, false},
        {"images/mosoc_0.svg", nullptr, false},
        {"images/table.svg", "<svg this is broken", true},
        {"fonts.json", "{\"points\": {\"family\": \"No Such Font Family\"}}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto assets = work.path() / "assets";
        std::filesystem::remove_all(assets);
        std::filesystem::copy(test::assetsDir(), assets, std::filesystem::copy_options::recursive);
        if (c.content)
            std::ofstream(assets / c.file, std::ios::trunc) << c.content;
        else
            std::filesystem::remove(assets / c.file);
        const std::string shot =
            c.screenshot ? " --screenshot '" + (work.path() / "s.png").string() + "'" : "";
        // SDL_image leaks a few bytes when an SVG fails to parse, just before the game ends.
        const char* env = c.file == std::string("images/table.svg")
                              ? "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                              : "";
        const Result r = run("--headless --frames 2 --data-dir '" + data.string() + "' --assets '" +
                                 assets.string() + "'" + shot,
                             "", env);
        EXPECT_EQ(r.code, 1);
        const std::string named =
            c.file == std::string("fonts.json") ? "No Such Font Family" : std::string(c.file);
        EXPECT_NE(r.err.find(std::filesystem::path(named).filename().string()), std::string::npos)
            << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    }
}

TEST_F(BinaryTest, ExportsTheThreeSoundsAsWavFiles) {
    const auto dir = work.path() / "sounds";
    const Result r = run("--export-sounds '" + dir.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"c_soc.wav", "c_mo.wav", "c_nen.wav"}) {
        const std::string bytes = readFile(dir / name);
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 4), "WAVE");
    }
}

TEST_F(BinaryTest, WithoutADisplayTheWindowSaysSoAndEndsNonZero) {
    const Result r =
        run("--data-dir '" + data.string() + "'", "",
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("sixsquares: cannot open a window"), std::string::npos) << r.err;
}

// SIGTERM and SIGINT end the game with its code in every state: 0 from the table in its window,
// 1 from the message box of a save file the game cannot use, which closes with it.
TEST_F(BinaryTest, UnderAVirtualDisplayAQuitSignalEndsTheGameWithItsCodeAndLeavesNoProcess) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        bool messageBox;
        const char* signal;
        int code;
    };
    for (const Case c : {Case{false, "TERM", 0}, Case{false, "INT", 0}, Case{true, "TERM", 1},
                         Case{true, "INT", 1}}) {
        SCOPED_TRACE(std::string(c.messageBox ? "message box, SIG" : "window, SIG") + c.signal);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (c.messageBox) // a save file the game cannot use: a link
            std::filesystem::create_symlink("/nonexistent", data / "data4.ini");
        // Ready: the table saved its first balance, or the game started the box's process.
        const std::string ready =
            c.messageBox ? "pgrep -P $pid >/dev/null" : "grep -q diem \"$data/data4.ini\"";
        const auto script = work.path() / "window.sh";
        // Started as from a terminal (a shell's background job would ignore SIGINT). Whatever
        // is left of it after the signal has its data folder in its command line; it is ended
        // so that no failure leaves a process behind.
        std::ofstream(script) << "data='" << data.string() << "'\n"
                              << "env --default-signal=INT '" << SIXSQUARES_BINARY
                              << "' --data-dir \"$data\" &\n"
                              << "pid=$!\n"
                              << "for i in $(seq 300); do " << ready
                              << " 2>/dev/null && break; sleep 0.1; done\n"
                              << R"(sleep 1
kill -0 $pid 2>/dev/null || { wait $pid; exit 97; }
kill -)" << c.signal << R"( $pid
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill -KILL $pid; echo "the game did not end"; }
wait $pid
rc=$?
sleep 0.5
left=$(pgrep -f -- "$data")
[ -n "$left" ] && { echo "left running: $left"; kill -KILL $left; exit 99; }
exit $rc
)";
        // The X11, GL and D-Bus libraries SDL loads for a window keep allocations past the end,
        // so a sanitizer build checks this run for memory errors but not for leaks.
        const Result r = exec("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                              "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s "
                              "'-screen 0 600x1000x24' sh '" +
                              script.string() + "'");
        if (r.code == 97 && c.messageBox) {
            // SDL's box on X11 needs the X server's core fonts.
            ADD_FAILURE() << "the message box did not open (are the X11 core fonts, Debian's "
                             "xfonts-base, installed?): "
                          << r.err;
            continue;
        }
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        if (!c.messageBox) { // the table started in the window: the balance is in the save file
            EXPECT_NE(readFile(data / "data4.ini").find("diem"), std::string::npos);
        }
    }
}

} // namespace
} // namespace six
