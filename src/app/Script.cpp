// The replay script parser.
#include "app/Script.h"

#include "runtime/NumberText.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace six {

namespace {

// Turns script text into commands. The reader accepts pieces cut at any byte, folds their blanks
// and drops their comments into one partial line, and passes that line to the line parser at each
// newline; the parser splits it into tokens and checks them by verb. The newline is not counted as
// a blank here, because the reader splits on it first. finish() has to follow the last piece,
// since text after the last newline is parsed only there. Errors carry the number of the line they
// were found on.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The tokens are views into text, which must outlive them. A # ends the line even inside a word:
// "wait 5#x" gives "wait" and "5".
std::vector<std::string_view> tokens(std::string_view text) {
    if (auto hash = text.find('#'); hash != std::string_view::npos)
        text = text.substr(0, hash);
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::int64_t frameCount(std::string_view token, std::int64_t line) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), n);
    // A count too big for 64 bits gets the same message as one over the limit; one too far below
    // zero falls through to the whole-number message.
    if (ec == std::errc::result_out_of_range && !token.empty() && token[0] != '-')
        throw ScriptError(line, "wait " + std::string(token) + " is too long (at most " +
                                    std::to_string(kMaxWaitFrames) + " frames)");
    // from_chars stops at the first character it cannot use, so "12x" yields 12 without an error;
    // only the end check refuses it.
    if (ec != std::errc() || end != token.data() + token.size())
        throw ScriptError(line, "wait needs a whole number of frames, got " + quoted(token));
    if (n < 1)
        throw ScriptError(line, "wait needs at least 1 frame, got " + quoted(token));
    if (n > kMaxWaitFrames)
        throw ScriptError(line, "wait " + std::string(token) + " is too long (at most " +
                                    std::to_string(kMaxWaitFrames) + " frames)");
    return n;
}

double coordinate(std::string_view token, std::int64_t line) {
    const auto v = parseDecimalNumber(token);
    if (!v)
        throw ScriptError(line, "expected a table coordinate, got " + quoted(token));
    return *v;
}

} // namespace

ScriptError::ScriptError(std::int64_t line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}

std::optional<ScriptCommand> parseScriptLine(std::string_view text, std::int64_t line) {
    const auto t = tokens(text);
    if (t.empty())
        return std::nullopt;
    ScriptCommand c;
    c.line = line;
    const std::string_view verb = t[0];
    const size_t args = t.size() - 1;
    if (verb == "wait") {
        if (args != 1)
            throw ScriptError(line, "wait takes one number of frames");
        c.type = ScriptCommand::Type::Wait;
        c.frames = frameCount(t[1], line);
    } else if (verb == "press" || verb == "release") {
        c.type = verb == "press" ? ScriptCommand::Type::Press : ScriptCommand::Type::Release;
        // The number of arguments picks the form: "press 100" looks for an entity named "100" and
        // fails, while "press 100 200" is a point.
        if (args == 1) {
            c.kind = kindFromName(t[1]);
            if (!c.kind)
                throw ScriptError(line, "unknown entity " + quoted(t[1]));
        } else if (args == 2) {
            c.at = {coordinate(t[1], line), coordinate(t[2], line)};
        } else {
            throw ScriptError(line, std::string(verb) + " takes an entity name or X Y");
        }
    } else if (verb == "key") {
        if (args != 1)
            throw ScriptError(line, "key takes one key name (enter, space, 1-9, q, m ...)");
        // Tested before the control keys, so enter becomes a command of its own that the replay
        // queues on the world instead of sending through the controls.
        if (t[1] == "enter") {
            c.type = ScriptCommand::Type::KeyEnter;
        } else if (auto k = controlKeyFromName(t[1])) {
            c.type = ScriptCommand::Type::Control;
            c.control = {ControlInput::Source::Key, *k, {}};
        } else {
            throw ScriptError(line, "unknown key " + quoted(t[1]));
        }
    } else if (verb == "pad") {
        if (args != 1)
            throw ScriptError(line, "pad takes one button name (up, down, left, right, a, b ...)");
        const auto b = padButtonFromName(t[1]);
        if (!b)
            throw ScriptError(line, "unknown pad button " + quoted(t[1]));
        c.type = ScriptCommand::Type::Control;
        c.control = {ControlInput::Source::Pad, {}, *b};
    } else if (verb == "dump") {
        if (args != 0)
            throw ScriptError(line, "dump takes no arguments");
        c.type = ScriptCommand::Type::Dump;
    } else {
        throw ScriptError(line, "unknown command " + quoted(verb));
    }
    return c;
}

// Folding looks at the end of partial_, not of the piece, so a run of blanks split over two pieces
// still leaves one space: "  wait " and then "  5" give "wait 5". Blanks at the start of a line
// add nothing.
void ScriptReader::appendCommandText(std::string_view text) {
    for (char c : text) {
        if (!isSpace(c))
            partial_ += c;
        else if (!partial_.empty() && partial_.back() != ' ')
            partial_ += ' ';
    }
}

void ScriptReader::endLine() {
    // Folding leaves at most one blank at the end, so one pop is enough.
    if (!partial_.empty() && partial_.back() == ' ')
        partial_.pop_back();
    if (!partial_.empty())
        commandBytes_ += static_cast<std::int64_t>(partial_.size()) + 1;
    // The number goes up for blank and comment lines too, so errors match the lines of the source
    // text.
    if (auto c = parseScriptLine(partial_, ++line_))
        script_.commands.push_back(*c);
    partial_.clear();
    inComment_ = false;
}

void ScriptReader::feed(std::string_view piece) {
    while (!piece.empty()) {
        const size_t nl = piece.find('\n');
        // The flag outlives the piece: a comment cut in two is still skipped until its newline
        // arrives.
        if (!inComment_) {
            // With no newline, nl is npos and substr takes the whole piece; the same holds for
            // hash below.
            const std::string_view text = piece.substr(0, nl);
            const size_t hash = text.find('#');
            appendCommandText(text.substr(0, hash));
            inComment_ = hash != std::string_view::npos;
        }
        if (nl == std::string_view::npos)
            return;
        endLine();
        piece.remove_prefix(nl + 1);
    }
}

Script ScriptReader::finish() {
    // Text that ended in a newline leaves an empty line here, which adds no command.
    endLine();
    Script done = std::move(script_);
    *this = ScriptReader();
    return done;
}

Script parseScript(std::string_view text) {
    ScriptReader reader;
    reader.feed(text);
    return reader.finish();
}

} // namespace six
