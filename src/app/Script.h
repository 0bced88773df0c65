// Replay scripts: one command a line ("wait N", "press NAME", "press X Y", "release ...",
// "key enter", "dump"), "#" starting a comment. A script is parsed whole before anything runs.
#pragma once

#include "common/Kind.h"
#include "runtime/Geometry.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace six {

struct ScriptCommand {
    enum class Type { Wait, Press, Release, KeyEnter, Dump };
    Type type = Type::Wait;
    int line = 0;             // 1-based line of the script
    std::int64_t frames = 0;  // wait
    std::optional<Kind> kind; // press/release NAME: the centre of the kind's hit region
    Vec2 at;                  // press/release X Y: table pixels
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// The longest single wait a script may ask for.
inline constexpr std::int64_t kMaxWaitFrames = 1'000'000'000;

// A script that cannot run; what() reads "script line 3: unknown entity \"foo\"".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// One line: nothing for a blank or comment line. Throws ScriptError naming the line.
std::optional<ScriptCommand> parseScriptLine(std::string_view text, int line);
// The whole text. Throws ScriptError for the first bad line.
Script parseScript(std::string_view text);

} // namespace six
