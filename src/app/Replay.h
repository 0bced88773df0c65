// Runs a parsed script on a table: events queue for the next frame run, waits run frames, dumps
// write one JSON line each. Every frame run is followed by exactly one draw, as in the window,
// since draw handlers have effects on the table.
#pragma once

#include "app/Script.h"
#include "core/Table.h"

#include <cstdint>
#include <functional>
#include <ostream>

namespace six {

class Replay {
public:
    // beforeDraw runs ahead of each frame's draw (the caller clears its canvas there).
    Replay(Table& table, Canvas& canvas, std::function<void()> beforeDraw, std::ostream& dump);

    // Runs the script, one more frame when events are still queued at its end, then
    // extraFrames more. Throws ScriptError when an event names a kind with no entity on the
    // table at that moment, std::runtime_error when the dump cannot be written.
    void run(const Script& script, std::int64_t extraFrames);
    // Runs n frames, each followed by its draw.
    void runFrames(std::int64_t n);
    // One dump line of the state after the last frame run.
    void writeDump();

    std::int64_t framesRun() const { return framesRun_; }

private:
    void apply(const ScriptCommand& c);
    Vec2 centreOf(Kind kind, int line) const;

    Table& table_;
    Canvas& canvas_;
    std::function<void()> beforeDraw_;
    std::ostream& dump_;
    std::int64_t framesRun_ = 0;
};

} // namespace six
