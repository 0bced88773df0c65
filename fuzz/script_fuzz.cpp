// Feeds arbitrary bytes to the replay-script parser: it either throws ScriptError naming a line
// of the script, or returns commands that are all runnable; and the script read in two pieces,
// cut anywhere, is the script read whole.
#include "app/Script.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

struct Outcome {
    std::optional<six::Script> script;
    std::int64_t errorLine = 0;
};

Outcome parsed(std::string_view text, size_t cut) {
    Outcome out;
    try {
        six::ScriptReader reader;
        reader.feed(text.substr(0, cut));
        reader.feed(text.substr(cut));
        out.script = reader.finish();
    } catch (const six::ScriptError& e) {
        out.errorLine = e.line();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::int64_t lines = 1;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    const Outcome whole = parsed(text, text.size());
    if (whole.script) {
        std::int64_t lastLine = 0;
        for (const auto& c : whole.script->commands) {
            // Commands come in script order, each from a line of the script.
            if (c.line <= lastLine || c.line > lines)
                __builtin_trap();
            lastLine = c.line;
            if (c.type == six::ScriptCommand::Type::Wait &&
                (c.frames < 1 || c.frames > six::kMaxWaitFrames))
                __builtin_trap();
        }
    } else if (whole.errorLine < 1 || whole.errorLine > lines) {
        __builtin_trap();
    }
    // The same script read as a stream would bring it, in two pieces.
    const size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    const Outcome pieces = parsed(text, cut);
    if (pieces.errorLine != whole.errorLine ||
        pieces.script.has_value() != whole.script.has_value())
        __builtin_trap();
    if (whole.script) {
        const auto& a = whole.script->commands;
        const auto& b = pieces.script->commands;
        if (a.size() != b.size())
            __builtin_trap();
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].line != b[i].line || a[i].type != b[i].type || a[i].frames != b[i].frames ||
                a[i].kind != b[i].kind || !(a[i].at.x == b[i].at.x) || !(a[i].at.y == b[i].at.y))
                __builtin_trap();
    }
    return 0;
}
