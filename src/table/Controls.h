// Our own controls: keys and a gamepad's buttons. Each stands for the taps a pointer would make
// (a press and a release at the centre of an entity's hit region, in one frame), queued on the
// world's input path, so a replay script of presses and releases could have sent every one.
#pragma once

#include "common/Kind.h"
#include "runtime/ControlInput.h"
#include "runtime/World.h"

#include <optional>

namespace six {

// What a key stands for on the table as it is now: the entity to tap, or nothing.
std::optional<Kind> keyTarget(const World& world, ControlKey k);

class Controls {
public:
    explicit Controls(World& world) : world_(world) {}

    // Queues the taps a key or a pad's button stands for. False when it stands for none now.
    bool input(const ControlInput& in) {
        return in.source == ControlInput::Source::Key ? key(in.key) : pad(in.pad);
    }
    // Queues the taps the key stands for. False when it stands for none now.
    bool key(ControlKey k);
    // The pad: the d-pad moves the focus over the table's controls (over the card's while it is
    // open), A taps the focused one, B shakes or opens, X rebets, Y doubles, Start opens or
    // closes the card, Back is the music, the shoulders choose the chip left or right of the
    // chosen one. False when the button does nothing now.
    bool pad(PadButton b);

private:
    // A press and a release at the centre of the first entity of the kind, when there is one.
    bool tap(Kind k);
    bool moveFocus(double dx, double dy);
    bool stepChip(int by);

    World& world_;
};

// The centre of an entity's hit region (its position when it has no image): where a script's
// "press NAME" and our own controls press.
Vec2 tapPoint(const Entity& e);

} // namespace six
