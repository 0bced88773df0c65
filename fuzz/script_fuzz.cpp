// Feeds arbitrary bytes to the replay-script parser: it either throws ScriptError naming a line
// of the script, or returns commands that are all runnable.
#include "app/Script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    try {
        const six::Script script = six::parseScript(text);
        int lastLine = 0;
        for (const auto& c : script.commands) {
            // Commands come in script order, each from a line of the script.
            if (c.line <= lastLine || c.line > lines)
                __builtin_trap();
            lastLine = c.line;
            if (c.type == six::ScriptCommand::Type::Wait &&
                (c.frames < 1 || c.frames > six::kMaxWaitFrames))
                __builtin_trap();
        }
    } catch (const six::ScriptError& e) {
        if (e.line() < 1 || e.line() > lines)
            __builtin_trap();
    }
    return 0;
}
