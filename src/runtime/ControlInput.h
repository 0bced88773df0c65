// The input of our own controls as the table sees it: keys and a gamepad's buttons, named as
// the scripts name them. The window turns SDL's events into these at its edge.
#pragma once

#include <optional>
#include <string_view>

namespace six {

// The keys of our own controls (Enter keeps its own meaning and path).
enum class ControlKey {
    Space,  // shake or open
    Digit1, // the chips 1 to 500, in rack order
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Q, // the squares, laid out as they are: Q W / A S / Z X
    W,
    A,
    S,
    Z,
    X,
    M,      // music
    R,      // rebet
    D,      // double
    H,      // the rules card, open or closed
    Escape, // closes the card
    count
};

// A gamepad's buttons, as SDL's game controllers name them.
enum class PadButton {
    Up,
    Down,
    Left,
    Right,
    A,
    B,
    X,
    Y,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    count
};

// One press of a key or a pad's button.
struct ControlInput {
    enum class Source { Key, Pad };
    Source source = Source::Key;
    ControlKey key = ControlKey::Space;
    PadButton pad = PadButton::A;
    bool operator==(const ControlInput&) const = default;
};

// The names the scripts use: "space", "1" ... "9", "q", "m", "escape"; "up", "a", "start", "lb".
std::string_view controlKeyName(ControlKey k);
std::optional<ControlKey> controlKeyFromName(std::string_view name);
std::string_view padButtonName(PadButton b);
std::optional<PadButton> padButtonFromName(std::string_view name);

} // namespace six
