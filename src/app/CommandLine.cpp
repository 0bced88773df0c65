// Command-line parsing with CLI11.
#include "app/CommandLine.h"

#include "app/Printable.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

namespace six {

namespace {

// Turns the program's arguments into either options to run with or a message and an exit code. A
// plain windowed start is read by a short hand-written path; any other command line goes to CLI11,
// which checks which options go together and leaves option values as strings. Those strings are
// then checked inside the same try block as the parse, so a bad number, file name or time is
// reported just like an unknown option. Paths, the language and the script name are copied into
// the options only after every check has passed.
constexpr int kMaxScale = 8;

// This limit and kMaxScale are also written as plain digits in the help of --frames and --scale,
// so a change here needs the same change there.
constexpr std::int64_t kMaxFrames = 1'000'000'000;

// A whole number from low to high, in decimal digits and nothing else: no sign, no blank, no
// "0x", no exponent.
std::optional<std::uint64_t> wholeNumberFrom(const std::string& text, std::uint64_t low,
                                             std::uint64_t high) {
    // Past this test the text is digits only, so the conversion below can fail only by overflow.
    // Leading zeros are accepted: "007" reads as 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // A number too large for 64 bits, such as 18446744073709551616, sets ec and leaves n at 0.
    // Without the ec test it would pass as 0 wherever low is 0.
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

// The number an option takes, or a bad option naming what it takes.
std::uint64_t wholeNumberOption(const char* option, const std::string& text, std::uint64_t low,
                                std::uint64_t high) {
    // This tests whether there is a number, not its value, so a valid 0 is returned and not
    // refused.
    if (auto n = wholeNumberFrom(text, low, high))
        return *n;
    throw CLI::ValidationError(option, "expected a whole number from " + std::to_string(low) +
                                           " to " + std::to_string(high) + ", got \"" + text +
                                           "\"");
}

// The help lists each option with the word for its value and what it does; which options go
// together is told by the usage lines, not after every option.
class HelpFormatter : public CLI::Formatter {
public:
    // Flags have a type size of 0 and get no word after their name; the others show the one set by
    // type_name, as in "--frames N".
    std::string make_option_opts(const CLI::Option* opt) const override {
        return opt->get_type_size() != 0 ? " " + opt->get_type_name() : std::string();
    }
    // The text is fixed and ignores the app it is given, so a new option or a changed combination
    // has to be written in here by hand.
    std::string make_usage(const CLI::App*, std::string) const override {
        return "Usage: sixsquares [--data-dir DIR] [--assets DIR] [--fullscreen] [--lang en|vi]\n"
               "  or:  sixsquares --headless [--data-dir DIR] [--assets DIR] [--lang en|vi]\n"
               "                  [REPLAY OPTION]...\n"
               "  or:  sixsquares --export-sounds DIR\n"
               "  or:  sixsquares --help | --version\n\n"
               "Six Squares: a dice-betting table game. Without --headless the game opens in a\n"
               "window; --headless runs it as fast as it can, driven by a replay script, and "
               "takes\n"
               "the replay options.\n";
    }
};

// Whether a file name ends in ".png", in any case.
bool namesPng(const std::string& name) {
    // Without this, size() - 4 would wrap round for a shorter name and substr would throw
    // std::out_of_range.
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".png";
}

// The windowed game's plain start, as the page and a start without options give it: nothing,
// or "--assets DIR" and "--data-dir DIR", each at most once, with a name that is not empty and
// does not start with '-'. The options are what the full parser gives for these; anything else
// is left to it. Setting up the full parser is most of what reading a command line costs the
// page's start (its code is compiled at its first call there).
std::optional<Options> plainWindowedStart(const std::vector<std::string>& args) {
    // Options and values come in pairs here, so an odd count goes to the full parser, and args[i +
    // 1] below always exists. No arguments at all is an even count and gives the default options.
    if (args.size() % 2 != 0)
        return std::nullopt;
    Options o;
    for (size_t i = 0; i < args.size(); i += 2) {
        // Points at the field the option fills, and stays null for any other name, which sends the
        // whole command line to the full parser.
        std::optional<std::filesystem::path>* dir = nullptr;
        if (args[i] == "--assets")
            dir = &o.assetsDir;
        else if (args[i] == "--data-dir")
            dir = &o.dataDir;
        const std::string& value = args[i + 1];
        // The null test must come before *dir, which is true when the same option was already
        // given. For example, "--assets a --assets b" fills the field at the first pair and is
        // handed over at the second.
        if (!dir || *dir || value.empty() || value[0] == '-')
            return std::nullopt;
        *dir = utf8Path(value);
    }
    return o;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    // exitCode is still unset here, which tells the caller to run with these options.
    if (auto plain = plainWindowedStart(args)) {
        out.options = std::move(*plain);
        return out;
    }
    // The two flags are bound to fields of this reference, so CLI11 writes them straight into the
    // result; options with a value go through the local strings below.
    Options& o = out.options;
    CLI::App app("", "sixsquares");
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", std::string("sixsquares ") + SIX_VERSION);

    // CLI11 keeps references to these strings and fills them during the parse. The seed, frames
    // and scale are text too, so that wholeNumberOption alone decides what counts as a number.
    std::string dataDir, assetsDir, seed, clock, script, frames, dump, screenshot, scale,
        exportSounds, lang;
    auto* headless = app.add_flag("--headless", o.headless,
                                  "Run without a window, driven by a script, for replays");
    auto* fullscreen =
        app.add_flag("--fullscreen", o.fullscreen, "Fill the screen with the game window");
    auto* dataOpt = app.add_option("--data-dir", dataDir,
                                   "Folder of the save file data4.ini (default: "
                                   "$XDG_DATA_HOME/sixsquares when that is an absolute path, "
                                   "else ~/.local/share/sixsquares)");
    auto* assetsOpt = app.add_option("--assets", assetsDir, "Folder of the table's assets");
    auto* seedOpt = app.add_option("--rng-seed", seed,
                                   "Replay option: a fixed seed from 0 to 18446744073709551615, "
                                   "every random draw reproducible");
    auto* clockOpt = app.add_option("--clock", clock,
                                    "Replay option: a fixed local time \"YYYY-MM-DD HH:MM:SS\"; "
                                    "the microsecond timer starts at 0 and advances one frame's "
                                    "worth a frame");
    auto* scriptOpt = app.add_option("--script", script,
                                     "Replay option: the script file, or - for standard input");
    auto* framesOpt = app.add_option(
        "--frames", frames, "Replay option: frames to run after the script, 0 to 1000000000");
    auto* dumpOpt = app.add_option("--dump", dump,
                                   "Replay option: where dump lines go (default: standard output)");
    auto* shotOpt = app.add_option("--screenshot", screenshot,
                                   "Replay option: draw the last frame offscreen and write it as a "
                                   "PNG");
    auto* scaleOpt = app.add_option("--scale", scale,
                                    "With --screenshot: its scale from 1 to 8 (2 gives twice the "
                                    "table's size)");
    auto* exportOpt = app.add_option("--export-sounds", exportSounds,
                                     "Write the synthesized sounds as WAV files into DIR, then "
                                     "exit");

    // The empty description keeps the check's own list of values out of the help, where it would
    // be added after "en|vi".
    auto* langOpt = app.add_option("--lang", lang,
                                   "The table's words in en (English) or vi (Vietnamese); "
                                   "without it the card's choice, else the locale's (English "
                                   "when headless)")
                        ->check(CLI::IsMember({"en", "vi"}).description(""));

    // The first entry spells out std::pair so that the element type can be deduced; the braced
    // entries after it take the same type.
    for (auto [opt, name] : {std::pair{dataOpt, "DIR"},
                             {assetsOpt, "DIR"},
                             {seedOpt, "N"},
                             {clockOpt, "TIME"},
                             {scriptOpt, "FILE|-"},
                             {framesOpt, "N"},
                             {dumpOpt, "FILE"},
                             {shotOpt, "FILE.png"},
                             {scaleOpt, "N"},
                             {exportOpt, "DIR"},
                             {langOpt, "en|vi"}})
        opt->type_name(name);
    for (auto* opt : {seedOpt, clockOpt, scriptOpt, framesOpt, dumpOpt, shotOpt})
        opt->needs(headless);
    // --scale needs --headless as well, through --screenshot, which needs it itself.
    scaleOpt->needs(shotOpt);
    fullscreen->excludes(headless);
    exportOpt->excludes(headless)->excludes(fullscreen);

    try {
        // CLI11 reads the arguments back to front.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
        // An empty name is no place: it would stand for the folder the game was started in.
        for (auto [opt, value, what] : {std::tuple{dataOpt, &dataDir, "folder"},
                                        {assetsOpt, &assetsDir, "folder"},
                                        {scriptOpt, &script, "file"},
                                        {dumpOpt, &dump, "file"},
                                        {shotOpt, &screenshot, "file"},
                                        {exportOpt, &exportSounds, "folder"}})
            if (opt->count() > 0 && value->empty())
                throw CLI::ValidationError(opt->get_name(),
                                           std::string("needs a ") + what + ", got an empty name");
        // The count tells whether an option was given, so an empty value is refused instead of
        // being taken as absent, and rngSeed stays unset without the option, which differs from a
        // seed of 0.
        if (seedOpt->count() > 0)
            o.rngSeed =
                wholeNumberOption("--rng-seed", seed, 0, std::numeric_limits<std::uint64_t>::max());
        if (framesOpt->count() > 0)
            o.frames =
                static_cast<std::int64_t>(wholeNumberOption("--frames", frames, 0, kMaxFrames));
        if (scaleOpt->count() > 0)
            o.scale = static_cast<int>(wholeNumberOption("--scale", scale, 1, kMaxScale));
        if (shotOpt->count() > 0 && !namesPng(screenshot))
            throw CLI::ValidationError("--screenshot", "writes a PNG, so its name ends in .png, "
                                                       "got \"" +
                                                           screenshot + "\"");
        if (clockOpt->count() > 0) {
            LocalTime t;
            if (!parseLocalTime(clock.c_str(), t))
                throw CLI::ValidationError("--clock", "expected a real date and time as "
                                                      "\"YYYY-MM-DD HH:MM:SS\", got \"" +
                                                          clock + "\"");
            o.clock = t;
        }
    } catch (const CLI::CallForHelp&) {
        // Help and version are thrown as exceptions derived from CLI::ParseError, so their
        // handlers must stand before the general one, or they would end as usage errors.
        out.exitCode = kExitOk;
        out.message = app.help();
        return out;
    } catch (const CLI::CallForVersion&) {
        out.exitCode = kExitOk;
        out.message = app.version() + "\n";
        return out;
    } catch (const CLI::ParseError& e) {
        // CLI11's own exit code is not used: every bad option ends with kExitUsage. The message
        // can quote an argument, so printable keeps it on one line; a line end inside it shows as
        // \n.
        out.exitCode = kExitUsage;
        out.message = "sixsquares: " + printable(e.what()) + " (see --help)\n";
        out.messageIsError = true;
        return out;
    }
    if (dataOpt->count() > 0)
        o.dataDir = utf8Path(dataDir);
    // Only "en" or "vi" can arrive here, as the IsMember check refuses anything else during the
    // parse.
    if (langOpt->count() > 0)
        o.lang = langFromCode(lang);
    if (assetsOpt->count() > 0)
        o.assetsDir = utf8Path(assetsDir);
    // Kept as a string and not made a path, because "-" stands for standard input.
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

// Starts at 1 to leave out the program's name. With nothing after it the list is empty, which is a
// plain windowed start.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

// Going through char8_t makes std::filesystem read the bytes as UTF-8 on every platform, where a
// plain char string would be read in the platform's own encoding.
std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace six
