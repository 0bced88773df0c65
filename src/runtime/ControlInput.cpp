// The names of our own controls' keys and pad buttons.
#include "runtime/ControlInput.h"

#include <array>

namespace six {

namespace {

// Names stand in the enumerators' order, because the lookups cast between index and enumerator. A
// name left out at the end still compiles and leaves an empty entry.
constexpr std::array<std::string_view, static_cast<size_t>(ControlKey::count)> kKeyNames = {
    "space", "1", "2", "3", "4", "5", "6", "7", "8", "9",     "q",
    "w",     "a", "s", "z", "x", "m", "r", "d", "h", "escape"};
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::count)> kPadNames = {
    "up", "down", "left", "right", "a", "b", "x", "y", "start", "back", "lb", "rb"};

template <class A>
std::optional<typename A::size_type> indexOf(const A& names, std::string_view n) {
    // The match is exact, so "q" is found and "Q" is not.
    for (typename A::size_type i = 0; i < names.size(); ++i)
        if (names[i] == n)
            return i;
    return std::nullopt;
}

} // namespace

std::string_view controlKeyName(ControlKey k) {
    // Passing count throws std::out_of_range, as it lies one past the last name.
    return kKeyNames.at(static_cast<size_t>(k));
}

std::optional<ControlKey> controlKeyFromName(std::string_view name) {
    const auto i = indexOf(kKeyNames, name);
    // This tests the optional and not the index, so "space" at index 0 still gives
    // ControlKey::Space.
    return i ? std::optional(static_cast<ControlKey>(*i)) : std::nullopt;
}

std::string_view padButtonName(PadButton b) {
    return kPadNames.at(static_cast<size_t>(b));
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
    const auto i = indexOf(kPadNames, name);
    return i ? std::optional(static_cast<PadButton>(*i)) : std::nullopt;
}

} // namespace six
