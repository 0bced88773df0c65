// The replay script parser: every command form, and the bad lines named by their number.
#include "app/Script.h"

#include <gtest/gtest.h>

namespace six {
namespace {

using Type = ScriptCommand::Type;

// Checks the script parser one line at a time, then as whole scripts, in pieces and against its
// length count. Each row here pairs a line with the fields its command must carry: frames stays 0
// for anything but a wait, and the position is compared only when no kind is expected.
struct GoodLine {
    const char* text;
    Type type;
    std::int64_t frames;
    std::optional<Kind> kind;
    Vec2 at;
};

// Besides the plain forms, the rows cover tabs and leading blanks, a trailing carriage return, a
// comment with no blank before it, and the longest wait accepted, 1000000000 frames.
TEST(ScriptTest, ParsesEveryCommandForm) {
    const GoodLine cases[] = {
        {"wait 1", Type::Wait, 1, {}, {}},
        {"  wait\t30  # half a second", Type::Wait, 30, {}, {}},
        {"wait 1000000000", Type::Wait, 1'000'000'000, {}, {}},
        {"press mosoc", Type::Press, 0, Kind::mosoc, {}},
        {"release 2k", Type::Release, 0, Kind::chip2k, {}},
        {"release 500k\r", Type::Release, 0, Kind::chip500k, {}},
        {"press iconcua", Type::Press, 0, Kind::iconcua, {}},
        {"release amthanh", Type::Release, 0, Kind::amthanh, {}},
        {"press 270 480", Type::Press, 0, {}, {270, 480}},
        {"release 12.5 -3", Type::Release, 0, {}, {12.5, -3}},
        {"key enter", Type::KeyEnter, 0, {}, {}},
        {"dump", Type::Dump, 0, {}, {}},
        {"dump#now", Type::Dump, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The parser does not count lines here: it stores the number it is given, so any value
        // other than a default would do.
        const auto cmd = parseScriptLine(c.text, 7);
        ASSERT_TRUE(cmd.has_value());
        EXPECT_EQ(cmd->type, c.type);
        EXPECT_EQ(cmd->line, 7);
        EXPECT_EQ(cmd->frames, c.frames);
        EXPECT_EQ(cmd->kind, c.kind);
        if (!c.kind) {
            EXPECT_EQ(cmd->at.x, c.at.x);
            EXPECT_EQ(cmd->at.y, c.at.y);
        }
    }
}

// Both loops run up to the enum's count, so a newly added key or button is tested without touching
// this code, and fails if its name does not parse back to the same value.
TEST(ScriptTest, OurOwnControlsAreKeysAndPadButtonsByName) {
    // Every key and pad button of our own controls by its name; "key enter" stays the Enter key.
    for (int k = 0; k < static_cast<int>(ControlKey::count); ++k) {
        const auto key = static_cast<ControlKey>(k);
        const auto cmd = parseScriptLine("key " + std::string(controlKeyName(key)), 2);
        ASSERT_TRUE(cmd.has_value());
        EXPECT_EQ(cmd->type, Type::Control);
        EXPECT_EQ(cmd->control.source, ControlInput::Source::Key);
        EXPECT_EQ(cmd->control.key, key) << controlKeyName(key);
    }
    for (int b = 0; b < static_cast<int>(PadButton::count); ++b) {
        const auto button = static_cast<PadButton>(b);
        const auto cmd = parseScriptLine("pad " + std::string(padButtonName(button)), 2);
        ASSERT_TRUE(cmd.has_value());
        EXPECT_EQ(cmd->type, Type::Control);
        EXPECT_EQ(cmd->control.source, ControlInput::Source::Pad);
        EXPECT_EQ(cmd->control.pad, button) << padButtonName(button);
    }
    // This one name bypasses the control path and gives its own command type.
    EXPECT_EQ(parseScriptLine("key enter", 1)->type, Type::KeyEnter);
    EXPECT_EQ(parseScriptLine("key 7", 1)->control.key, ControlKey::Digit7);
}

// The commented-out texts would be errors if they were parsed, so an empty result shows that the
// comment is cut off first.
TEST(ScriptTest, BlankAndCommentLinesAreNoCommands) {
    for (const char* text : {"", "   ", "\t\r", "# wait 0", "   # press foo"})
        EXPECT_FALSE(parseScriptLine(text, 1).has_value()) << text;
}

TEST(ScriptTest, RejectsBadLinesWithAMessageNamingTheLine) {
    // Several rows sit on a boundary. 1000000001 is one past the longest wait, and
    // 99999999999999999999 does not fit in 64 bits yet must still be reported as too long, not as
    // a malformed number. 1e999 overflows a double and nan is not a usable position, so both are
    // refused as coordinates. Command names are case-sensitive, and a plus sign is not accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "script line 4: unknown command \"jump\""},
        {"Wait 3", "unknown command \"Wait\""},
        {"press foo", "script line 4: unknown entity \"foo\""},
        {"release 3k", "unknown entity \"3k\""},
        {"wait 0", "at least 1 frame"},
        {"wait -2", "at least 1 frame"},
        {"wait x", "whole number of frames, got \"x\""},
        {"wait 1.5", "whole number of frames"},
        {"wait +5", "whole number of frames"},
        {"wait 1000000001", "too long"},
        {"wait 99999999999999999999", "too long"},
        {"wait", "wait takes one number"},
        {"wait 1 2", "wait takes one number"},
        {"press", "press takes an entity name or X Y"},
        {"press 1 2 3", "press takes an entity name or X Y"},
        {"press 10 abc", "table coordinate, got \"abc\""},
        {"release 1e999 5", "table coordinate"},
        {"press nan 5", "table coordinate"},
        {"key", "key takes one key name"},
        {"key tab", "unknown key \"tab\""},
        {"key space q", "key takes one key name"},
        {"pad", "pad takes one button name"},
        {"pad z", "unknown pad button \"z\""},
        {"dump 2", "dump takes no arguments"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            parseScriptLine(text, 4);
            // Reached only if nothing was thrown; without it an accepted bad line would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), 4);
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so every message
            // must begin with the line prefix, including those whose row gives just a fragment.
            EXPECT_EQ(std::string(e.what()).rfind("script line 4: ", 0), 0u) << e.what();
        }
    }
}

TEST(ScriptTest, CountsLinesAcrossCommentsBlanksAndCrLf) {
    const Script s = parseScript("# a replay\r\n\r\nwait 2\r\npress mosoc\n\n  dump\nkey enter");
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_EQ(s.commands[2].line, 6);
    EXPECT_EQ(s.commands[3].line, 7);
    EXPECT_EQ(s.commands[3].type, Type::KeyEnter);
    // A script with nothing to do is valid and gives an empty list instead of an error.
    EXPECT_TRUE(parseScript("").commands.empty());
    EXPECT_TRUE(parseScript("\n\n# nothing\n").commands.empty());
}

// A script read piece by piece, however it is cut, is the script read whole.
TEST(ScriptTest, AScriptReadInPiecesIsTheScriptReadWhole) {
    const std::string text =
        "# a replay\r\nwait 2\r\npress mosoc\n\n  dump\nrelease 12.5 -3\nkey enter";
    const Script whole = parseScript(text);
    // Fixing the count first keeps the comparison below from passing on two empty scripts.
    ASSERT_EQ(whole.commands.size(), 5u);
    // Sizes from one character up to the whole text put cuts inside words and numbers and between
    // a carriage return and its line feed.
    for (size_t piece = 1; piece <= text.size(); ++piece) {
        SCOPED_TRACE(piece);
        ScriptReader reader;
        for (size_t at = 0; at < text.size(); at += piece)
            reader.feed(std::string_view(text).substr(at, piece));
        const Script s = reader.finish();
        ASSERT_EQ(s.commands.size(), whole.commands.size());
        for (size_t i = 0; i < s.commands.size(); ++i) {
            EXPECT_EQ(s.commands[i].type, whole.commands[i].type);
            EXPECT_EQ(s.commands[i].line, whole.commands[i].line);
            EXPECT_EQ(s.commands[i].frames, whole.commands[i].frames);
            EXPECT_EQ(s.commands[i].kind, whole.commands[i].kind);
            EXPECT_EQ(s.commands[i].at.x, whole.commands[i].at.x);
        }
    }
    try {
        ScriptReader reader;
        reader.feed("wait 1\ndu");
        reader.feed("mp\nwait 0");
        reader.finish();
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 3);
    }
}

// The limit on a script's length counts its commands: comments and blank lines count nothing,
// a run of blanks counts as one, and a comment is dropped as it is read, however long.
TEST(ScriptTest, OnlyCommandTextCountsTowardTheScriptLimit) {
    // Each finished command line counts its text plus one for the line end: "wait 1" is 6 + 1 = 7,
    // and the padded "wait 30" shrinks to 7 + 1 = 8. Blanks at either end of a command add
    // nothing.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"", 0},
        {"\n\n\r\n \t \n", 0},
        {"# wait 1\n   # press foo\n", 0},
        {"wait 1\n", 7},
        {"  wait \t  30   # half a second\r\n", 8},
        {"dump#now\n\n# done\n", 5},
        {"wait 1\npress 10 20", 7 + 11}, // the unfinished line counts as it stands
    };
    for (const auto& [text, bytes] : cases) {
        SCOPED_TRACE(text);
        ScriptReader reader;
        // The count is read before finish(), so it has to be current after every feed.
        reader.feed(text);
        EXPECT_EQ(reader.commandBytes(), bytes);
    }

    ScriptReader reader;
    const std::string comment(1 << 16, 'x');
    reader.feed("wait 1 #");
    for (int i = 0; i < 512; ++i) // 32 MiB of comment on one line
        reader.feed(comment);
    // The blank before the comment sign is not counted either, leaving the 6 characters of "wait
    // 1".
    EXPECT_EQ(reader.commandBytes(), 6); // no line end yet
    // The line end completes the first command at 7. The mebibyte of blanks leads the next line
    // and adds nothing, so only "dump" and its line end, 5, are added.
    reader.feed("\n" + std::string(1 << 20, ' ') + "dump\n");
    EXPECT_EQ(reader.commandBytes(), 7 + 5);
    const Script s = reader.finish();
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].type, Type::Dump);
    // However many pieces it came in, the long comment was a single line.
    EXPECT_EQ(s.commands[1].line, 2);
}

TEST(ScriptTest, TheFirstBadLineStopsTheWholeScript) {
    try {
        parseScript("wait 1\ndump\n\nwait 0\npress foo\n");
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), 4);
    }
}

} // namespace
} // namespace six
