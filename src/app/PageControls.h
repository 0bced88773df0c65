// The page's side of our own controls: the page's buttons (reached by Tab, named for a screen
// reader) press the same keys a keyboard does, and what the table tells of a turn goes to the
// page's live region and to the phone's vibration.
#pragma once

#include "runtime/FrameSource.h"
#include "table/Controls.h"
#include "table/Game.h"

namespace six {

// The game's frames as the page runs them: each frame, then the turn's words and vibrations
// handed to the page.
class PageFrames final : public FrameSource {
public:
    explicit PageFrames(Game& game);
    void frame(DrawList& out) override;
    World& world() override { return game_.world(); }

private:
    Game& game_;
    Controls controls_;
    std::string lang_; // the language the page was last told
};

} // namespace six
