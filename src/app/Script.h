// Replay scripts: one command a line ("wait N", "press NAME", "press X Y", "release ...",
// "key enter", "dump"; and for our own controls "key NAME" and "pad NAME"), "#" starting a
// comment. A script is parsed whole before anything runs,
// read as a stream a piece at a time.
#pragma once

#include "common/Kind.h"
#include "runtime/ControlInput.h"
#include "runtime/Geometry.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace six {

struct ScriptCommand {
    enum class Type { Wait, Press, Release, KeyEnter, Dump, Control };
    Type type = Type::Wait;
    std::int64_t line = 0;    // 1-based line of the script
    std::int64_t frames = 0;  // wait
    std::optional<Kind> kind; // press/release NAME: the centre of the kind's hit region
    Vec2 at;                  // press/release X Y: table pixels
    ControlInput control;     // key NAME (but enter), pad NAME: one of our own controls
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// The longest single wait a script may ask for.
inline constexpr std::int64_t kMaxWaitFrames = 1'000'000'000;
// The most command text a script may hold, in bytes: the text of each line before its comment,
// every run of blanks counted as one and the blanks around it not at all, and one byte for its
// line end; comment and blank lines count nothing. A turn takes about a hundred bytes, so this
// holds well over a hundred thousand turns, and the commands of the longest script stay within a
// few hundred megabytes.
inline constexpr std::int64_t kMaxScriptBytes = 16 << 20;

// A script that cannot run; what() reads "script line 3: unknown entity \"foo\"".
class ScriptError : public std::runtime_error {
public:
    ScriptError(std::int64_t line, const std::string& message);
    std::int64_t line() const { return line_; }

private:
    std::int64_t line_;
};

// One line: nothing for a blank or comment line. Throws ScriptError naming the line.
std::optional<ScriptCommand> parseScriptLine(std::string_view text, std::int64_t line);

// Parses a script as it comes, piece by piece, holding only the command text of the unfinished
// line (its blanks folded, its comment dropped) and the commands so far.
class ScriptReader {
public:
    // Throws ScriptError for the first bad line.
    void feed(std::string_view piece);
    // Parses the last line and hands over the script. Throws ScriptError for a bad last line.
    Script finish();
    // The command text read so far, as kMaxScriptBytes counts it, the unfinished line's included
    // (without a line end).
    std::int64_t commandBytes() const {
        const bool blankAtEnd = !partial_.empty() && partial_.back() == ' ';
        return commandBytes_ + static_cast<std::int64_t>(partial_.size()) - (blankAtEnd ? 1 : 0);
    }

private:
    void appendCommandText(std::string_view text);
    void endLine();
    std::string partial_;
    bool inComment_ = false;
    std::int64_t line_ = 0;
    std::int64_t commandBytes_ = 0;
    Script script_;
};

// The whole text. Throws ScriptError for the first bad line.
Script parseScript(std::string_view text);

} // namespace six
