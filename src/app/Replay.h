// Runs a parsed script on the game: events queue for the next frame run, waits run the game's
// frames (each a step and a draw, as in the window), dumps write one JSON line each.
#pragma once

#include "app/Script.h"
#include "table/Controls.h"
#include "table/Game.h"

#include <csignal>
#include <cstdint>
#include <ostream>

namespace six {

// A command that can only fail while the script runs: an event naming a kind with no entity on
// the table at that moment ("press tien" with no chip flying). The frames before it have run.
class ScriptStopped : public ScriptError {
public:
    using ScriptError::ScriptError;
};

class Replay {
public:
    Replay(Game& game, std::ostream& dump);

    // Runs the script, one more frame when events are still queued at its end, then
    // extraFrames more. Throws ScriptStopped when an event names a kind with no entity on the
    // table at that moment, std::runtime_error when the dump cannot be written.
    void run(const Script& script, std::int64_t extraFrames);
    // Runs n of the game's frames.
    void runFrames(std::int64_t n);
    // From the moment *flag is set (a signal asking the program to quit), the run ends after the
    // frame that is running: no further command or frame.
    void stopWhen(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
    bool stopped() const { return stop_ && *stop_ != 0; }
    // One dump line of the state after the last frame run.
    void writeDump();

    std::int64_t framesRun() const { return framesRun_; }
    // The drawing of the last frame run.
    const DrawList& lastFrame() const { return frame_; }

private:
    void apply(const ScriptCommand& c);
    Vec2 centreOf(Kind kind, std::int64_t line) const;

    Game& game_;
    Controls controls_;
    DrawList frame_;
    std::ostream& dump_;
    std::int64_t framesRun_ = 0;
    const volatile std::sig_atomic_t* stop_ = nullptr;
};

} // namespace six
