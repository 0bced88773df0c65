// Command-line parsing with CLI11.
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <utility>

namespace six {

namespace {

constexpr int kMaxScale = 8;

// A seed is a whole number from 0 to 2^64 - 1, in decimal digits and nothing else.
std::optional<std::uint64_t> seedFrom(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t seed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    Options& o = out.options;
    CLI::App app("Six Squares: a dice-betting table game.\n"
                 "Without --headless the game opens in a window.",
                 "sixsquares");
    app.set_version_flag("--version", std::string("sixsquares ") + SIX_VERSION);

    std::string dataDir, assetsDir, seed, clock, script, dump, screenshot, exportSounds;
    auto* headless = app.add_flag("--headless", o.headless,
                                  "Run without a window, driven by a script, for replays");
    auto* fullscreen =
        app.add_flag("--fullscreen", o.fullscreen, "Fill the screen with the game window");
    auto* dataOpt = app.add_option("--data-dir", dataDir,
                                   "Folder of the save file data4.ini (default: "
                                   "$XDG_DATA_HOME/sixsquares)");
    auto* assetsOpt = app.add_option("--assets", assetsDir, "Folder of the table's assets");
    auto* seedOpt = app.add_option("--rng-seed", seed,
                                   "Fixed seed from 0 to 18446744073709551615: every random "
                                   "draw is reproducible");
    auto* clockOpt = app.add_option("--clock", clock,
                                    "Fixed local time \"YYYY-MM-DD HH:MM:SS\"; the microsecond "
                                    "timer starts at 0 and advances one frame's worth a frame");
    auto* scriptOpt = app.add_option("--script", script, "Replay script file, or - for stdin");
    auto* framesOpt = app.add_option("--frames", o.frames, "Frames to run after the script")
                          ->check(CLI::Range(std::int64_t{0}, std::int64_t{1'000'000'000}));
    auto* dumpOpt = app.add_option("--dump", dump, "Where dump lines go (default: stdout)");
    auto* shotOpt = app.add_option("--screenshot", screenshot,
                                   "Render the last frame offscreen and write it as a PNG");
    auto* scaleOpt =
        app.add_option("--scale", o.scale, "Screenshot scale (2 gives twice the table's size)")
            ->check(CLI::Range(1, kMaxScale));
    auto* exportOpt = app.add_option("--export-sounds", exportSounds,
                                     "Write the synthesized sounds as WAV files into DIR, then "
                                     "exit");

    for (auto [opt, name] : {std::pair{dataOpt, "DIR"},
                             {assetsOpt, "DIR"},
                             {seedOpt, "N"},
                             {clockOpt, "TIME"},
                             {scriptOpt, "FILE|-"},
                             {framesOpt, "N"},
                             {dumpOpt, "FILE"},
                             {shotOpt, "FILE.png"},
                             {scaleOpt, "N"},
                             {exportOpt, "DIR"}})
        opt->type_name(name);
    for (auto* opt : {seedOpt, clockOpt, scriptOpt, framesOpt, dumpOpt, shotOpt})
        opt->needs(headless);
    scaleOpt->needs(shotOpt);
    fullscreen->excludes(headless);
    exportOpt->excludes(headless)->excludes(fullscreen);

    try {
        // CLI11 reads the arguments back to front.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        if (dataOpt->count() > 0 && dataDir.empty())
            throw CLI::ValidationError("--data-dir", "needs a folder, got an empty name");
        if (seedOpt->count() > 0) {
            o.rngSeed = seedFrom(seed);
            if (!o.rngSeed)
                throw CLI::ValidationError(
                    "--rng-seed", "expected a whole number from 0 to " +
                                      std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                                      ", got \"" + seed + "\"");
        }
        if (clockOpt->count() > 0) {
            LocalTime t;
            if (!parseLocalTime(clock.c_str(), t))
                throw CLI::ValidationError("--clock", "expected a real date and time as "
                                                      "\"YYYY-MM-DD HH:MM:SS\", got \"" +
                                                          clock + "\"");
            o.clock = t;
        }
    } catch (const CLI::CallForHelp&) {
        out.exitCode = kExitOk;
        out.message = app.help();
        return out;
    } catch (const CLI::CallForVersion&) {
        out.exitCode = kExitOk;
        out.message = app.version() + "\n";
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = kExitUsage;
        out.message = std::string("sixsquares: ") + e.what() + " (see --help)\n";
        out.messageIsError = true;
        return out;
    }
    if (dataOpt->count() > 0)
        o.dataDir = utf8Path(dataDir);
    if (assetsOpt->count() > 0)
        o.assetsDir = utf8Path(assetsDir);
    if (scriptOpt->count() > 0)
        o.script = script;
    if (dumpOpt->count() > 0)
        o.dump = utf8Path(dump);
    if (shotOpt->count() > 0)
        o.screenshot = utf8Path(screenshot);
    if (exportOpt->count() > 0)
        o.exportSounds = utf8Path(exportSounds);
    return out;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace six
