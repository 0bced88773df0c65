// Our own settings (the language chosen on the card, the sound effects, the vibration) and the
// table's hold on them, which the card changes and the table keeps in a file of its own.
#pragma once

#include "presentation/Words.h"
#include "runtime/World.h"

#include <optional>

namespace six {

struct Settings {
    std::optional<Lang> lang; // chosen on the card; else the locale's (or --lang's) stands
    bool effects = true;      // the sounds of the turn and the chips
    bool haptics = true;      // a phone's vibration at the shake and a win
    bool operator==(const Settings&) const = default;
};

class SettingsHolder {
public:
    virtual ~SettingsHolder() = default;
    virtual const Settings& settings() const = 0;
    // The language every word is shown in now.
    virtual Lang lang() const = 0;
    // Takes new settings at once and keeps them for the next start.
    virtual void changeSettings(const Settings& s) = 0;
};

// The table's settings, as an entity of ours reaches them.
inline SettingsHolder& settingsOf(World& world) {
    return dynamic_cast<SettingsHolder&>(world.context());
}

} // namespace six
