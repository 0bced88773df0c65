// The table room: the world with the game's services, the placing of the layout's entities,
// the table room start, and the table restart.
#pragma once

#include "core/GameState.h"
#include "core/Kind.h"
#include "core/Layout.h"
#include "core/SaveFile.h"
#include "runtime/World.h"

#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace six {

class Square;

class Table final : public WorldContext {
public:
    struct Services {
        const ImageManifest& images;
        const Layout& layout;
        Clock& clock;
        Random& random;      // the shared random source of the game rules
        Random& sparkRandom; // the sparks' own, so decoration never shifts a game draw
        Audio& audio;
        std::filesystem::path dataDir;
    };

    explicit Table(const Services& services);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Places the layout's entities in order, then runs the table room start.
    void start();
    void step() { world_.step(); }
    // The table background, then the world by depth.
    void draw(Canvas& canvas);

    World& world() { return world_; }
    const World& world() const { return world_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    SaveFile& save() { return save_; }
    const Layout& layout() const { return layout_; }
    const ImageManifest& images() const { return images_; }
    Random& random() { return world_.random(); }
    Audio& audio() { return world_.audio(); }
    Clock& clock() { return world_.clock(); }

    // The first living entity of a kind; throws std::logic_error when there is none.
    Entity& the(Kind k) const;
    template <class T> T& the(Kind k) const { return static_cast<T&>(the(k)); }
    // Creates an entity of a kind the way the layout does (default image, depth and scale).
    Entity& spawn(Kind k, double x, double y);

    // The squares by symbol and the two chip spots of the table as it stands, for the flying
    // chips, which read them every frame.
    Square& square(Symbol s) const { return *squares_[idx(s)]; }
    Entity& playerSpot() const { return *playerSpot_; }
    Entity& houseSpot() const { return *houseSpot_; }

    // How many table restarts have been carried out.
    int restarts() const { return restarts_; }

    // {"frame", "state", "entities"}: one dump line.
    nlohmann::json dump() const;

private:
    void placeEntities();
    void roomStart();
    Entity& place(const Placement& p);

    const ImageManifest& images_;
    const Layout& layout_;
    World world_;
    GameState state_;
    SaveFile save_;
    ImageId background_;
    std::array<Square*, kSymbolCount> squares_{};
    Entity* playerSpot_ = nullptr;
    Entity* houseSpot_ = nullptr;
    std::array<ImageId, static_cast<size_t>(Kind::count)> kindImage_{};
    int restarts_ = 0;
};

} // namespace six
