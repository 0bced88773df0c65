// The table room: the one place that knows every entity class. It places the layout's entities
// in order, runs the table room start, draws the table under the world, and rebuilds everything
// at a table restart. Only the game steps and draws it: its frame is the only frame.
#pragma once

#include "common/TableAccess.h"

#include <array>
#include <nlohmann/json_fwd.hpp>

namespace six {

class Table final : public TableAccess {
public:
    explicit Table(const Services& services);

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
    void step() { world_.step(); }
    // The table background, then the world by depth.
    void draw(Canvas& canvas);

    void placeEntities();
    void roomStart();
    Entity& place(const Placement& p);

    ImageId background_;
    std::array<ImageId, static_cast<size_t>(Kind::count)> kindImage_{};
    int restarts_ = 0;
};

} // namespace six
