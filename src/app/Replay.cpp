// The replay runner.
#include "app/Replay.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace six {

// Plays a parsed script on a live game. Pointer and key events are only queued on the world, so
// they take effect in the next frame a wait, the closing frame or the extra frames run. Each frame
// redraws the one shared draw list and adds to the frame count, which also dates the error for a
// missing entity. The stop flag is read between commands and between frames.
Replay::Replay(Game& game, std::ostream& dump)
    : game_(game), controls_(game.world()), dump_(dump) {}

void Replay::run(const Script& script, std::int64_t extraFrames) {
    for (const ScriptCommand& c : script.commands) {
        if (stopped())
            return;
        apply(c);
    }
    // Events given after the last wait would otherwise go unplayed when extraFrames is 0.
    if (game_.world().hasQueuedInput())
        runFrames(1);
    runFrames(extraFrames);
}

void Replay::runFrames(std::int64_t n) {
    // The flag is checked before each frame, so one that has begun is finished and counted; n of 0
    // or less runs nothing.
    for (std::int64_t i = 0; i < n && !stopped(); ++i) {
        game_.frame(frame_);
        ++framesRun_;
    }
}

void Replay::writeDump() {
    dump_ << game_.table().dump().dump() << '\n';
    // Without the flush, a failed write could stay hidden in the buffer and pass the check below.
    dump_.flush();
    if (!dump_)
        throw std::runtime_error("cannot write the dump");
}

Vec2 Replay::centreOf(Kind kind, std::int64_t line) const {
    const Entity* e = game_.world().first(kind);
    if (!e)
        throw ScriptStopped(line, "no " + std::string(kindName(kind)) + " on the table at frame " +
                                      std::to_string(framesRun_) + ", the run stopped there");
    // An entity without an image has no hit region: its position stands for it.
    return tapPoint(*e);
}

void Replay::apply(const ScriptCommand& c) {
    World& world = game_.world();
    switch (c.type) {
    case ScriptCommand::Type::Wait:
        runFrames(c.frames);
        break;
    case ScriptCommand::Type::Press:
    case ScriptCommand::Type::Release: {
        // A name is resolved now, not at parse time: after "wait 5", it aims at where the entity
        // stands once those frames have run.
        const Vec2 at = c.kind ? centreOf(*c.kind, c.line) : c.at;
        world.queuePointer({c.type == ScriptCommand::Type::Press ? PointerEvent::Type::Press
                                                                 : PointerEvent::Type::Release,
                            at});
        break;
    }
    case ScriptCommand::Type::KeyEnter:
        world.queueKeyRelease(Key::Enter);
        break;
    case ScriptCommand::Type::Dump:
        writeDump();
        break;
    case ScriptCommand::Type::Control:
        // As a key or a button of a window: one that stands for nothing now does nothing.
        (void)controls_.input(c.control);
        break;
    }
}

} // namespace six
