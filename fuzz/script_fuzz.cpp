// Feeds arbitrary bytes to the replay-script parser: it either throws ScriptError naming a line
// of the script, or returns commands that are all runnable; the script read in two pieces, cut
// anywhere, is the script read whole; and what it counts toward the script limit is the command
// text as counted here, line by line: the words before the comment, a blank between each two and
// a line end.
#include "app/Script.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

struct Outcome {
    std::optional<six::Script> script;
    std::int64_t errorLine = 0;
    std::int64_t commandBytes = 0;
};

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::int64_t commandBytesOf(std::string_view text) {
    std::int64_t bytes = 0;
    while (true) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        line = line.substr(0, line.find('#'));
        std::int64_t words = 0, letters = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (blank(line[i]))
                continue;
            ++letters;
            if (i == 0 || blank(line[i - 1]))
                ++words;
        }
        if (words > 0)
            bytes += letters + (words - 1) + 1;
        if (nl == std::string_view::npos)
            return bytes;
        text.remove_prefix(nl + 1);
    }
}

Outcome parsed(std::string_view text, size_t cut) {
    Outcome out;
    try {
        six::ScriptReader reader;
        reader.feed(text.substr(0, cut));
        reader.feed(text.substr(cut));
        out.commandBytes = reader.commandBytes();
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
        // The unfinished last line counts without its line end.
        const bool ended = text.empty() || text.back() == '\n' ||
                           commandBytesOf(text.substr(text.rfind('\n') + 1)) == 0;
        if (whole.commandBytes != commandBytesOf(text) - (ended ? 0 : 1) ||
            pieces.commandBytes != whole.commandBytes)
            __builtin_trap();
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
