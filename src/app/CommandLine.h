// The command line of sixsquares: the windowed game, the headless run with its replay options,
// --export-sounds, --help and --version.
#pragma once

#include "presentation/Words.h"
#include "runtime/Clock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace six {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::uint64_t> rngSeed;
    std::optional<LocalTime> clock;
    std::optional<std::string> script; // a file, or "-" for standard input
    std::int64_t frames = 0;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot;
    int scale = 1;
    std::optional<std::filesystem::path> exportSounds;
    // --lang: the language of every word on the table, over the one chosen on the card.
    std::optional<Lang> lang;
};

struct CommandLine {
    // When set, the program prints message and ends with this code (help, version, a bad
    // option); otherwise it runs with the options.
    std::optional<int> exitCode;
    std::string message;
    bool messageIsError = false;
    Options options;
};

CommandLine parseCommandLine(const std::vector<std::string>& args); // args without argv[0]
CommandLine parseCommandLine(int argc, const char* const* argv);

// A bad option found after parsing (an unreadable script file): exit code 2, nothing run.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the game could not start or finish (asset, display)
inline constexpr int kExitUsage = 2;   // a bad option or script: nothing was run
// The script named an entity with none on the table at that moment: the run stopped there.
inline constexpr int kExitScriptStopped = 3;

} // namespace six
