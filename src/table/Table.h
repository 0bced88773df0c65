// The table room: the one place that knows every entity class. It places the layout's entities
// in order, runs the table room start, draws the table under the world, and rebuilds everything
// at a table restart. Only the game steps and draws it: its frame is the only frame.
#pragma once

#include "common/TableAccess.h"
#include "presentation/Announcer.h"
#include "presentation/Settings.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace six {

class Table final : public TableAccess, public SettingsHolder {
public:
    // Reads our own settings from the data folder.
    explicit Table(const Services& services);

    // The language: the one asked for (--lang) when there is one, else the one chosen on the
    // card when the settings hold one, else the locale's.
    void startLanguage(std::optional<Lang> asked, Lang locale);
    const Settings& settings() const override { return settings_; }
    Lang lang() const override { return lang_; }
    // Takes the card's new settings at once and writes them to the settings file.
    void changeSettings(const Settings& s) override;
    // The turn in words for the page, when the table has its announcer.
    Announcer* announcer() const;

    // Places the layout's entities in order, then runs the table room start.
    void start();
    Entity& spawn(Kind k, double x, double y) override;

    // How many table restarts have been carried out.
    int restarts() const { return restarts_; }

    // {"frame", "state", "entities"}: one dump line.
    nlohmann::json dump() const;

private:
    friend class Game;

    // One logic frame of the world.
    void step();
    // The table background, then the world by depth.
    void draw(Canvas& canvas);

    void placeEntities();
    void roomStart();
    // Puts the notice of a save file kept aside on the table, once one was kept.
    void showKeptSave();
    Entity& place(const Placement& p);

    ImageId background_;
    std::array<ImageId, static_cast<size_t>(Kind::count)> kindImage_{};
    int restarts_ = 0;
    Settings settings_;
    Lang lang_ = Lang::en;
    // By language, each image's copy in it ("mosoc@vi" for "mosoc"), or the image itself.
    std::array<std::vector<ImageId>, kLangs.size()> drawnAs_;
};

} // namespace six
