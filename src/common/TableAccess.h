// What an entity reaches of its table: the game-state record, the save file, the services (random
// source, audio, clock, images, layout), the first entity of a kind, spawning, and the squares and
// the two chip spots. The table room (src/table) builds it; entities see no more of the table.
#pragma once

#include "common/GameState.h"
#include "common/Kind.h"
#include "common/Layout.h"
#include "common/SaveFile.h"
#include "common/Symbol.h"
#include "runtime/World.h"

#include <array>
#include <filesystem>

namespace six {

class TableAccess : public WorldContext {
public:
    // What a table is built from.
    struct Services {
        const ImageManifest& images;
        const Layout& layout;
        Clock& clock;
        Random& random;      // the shared random source of the game rules
        Random& sparkRandom; // the sparks' own, so decoration never shifts a game draw
        Audio& audio;
        std::filesystem::path dataDir;
    };

    TableAccess(const TableAccess&) = delete;
    TableAccess& operator=(const TableAccess&) = delete;

    World& world() { return world_; }
    const World& world() const { return world_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    SaveFile& save() { return save_; }
    const Layout& layout() const { return layout_; }
    const ImageManifest& images() const { return world_.images(); }
    Random& random() { return world_.random(); }
    Audio& audio() { return world_.audio(); }
    Clock& clock() { return world_.clock(); }

    // The first living entity of a kind; throws std::logic_error when there is none.
    Entity& the(Kind k) const;
    template <class T> T& the(Kind k) const { return static_cast<T&>(the(k)); }
    // Creates an entity of a kind the way the layout does (its own image, depth and scale).
    virtual Entity& spawn(Kind k, double x, double y) = 0;

    // The square of a symbol and the two chip spots of the table as it stands; the flying
    // chips read them every frame. (Square::of gives a square as its own class.)
    Entity& square(Symbol s) const { return *squares_[idx(s)]; }
    Entity& playerSpot() const { return *playerSpot_; }
    Entity& houseSpot() const { return *houseSpot_; }

protected:
    explicit TableAccess(const Services& services);
    ~TableAccess() override = default;
    // Finds the squares and the spots again once the layout's entities are placed.
    void findSquaresAndSpots();

    const Layout& layout_;
    World world_;
    GameState state_;
    SaveFile save_;

private:
    std::array<Entity*, kSymbolCount> squares_{};
    Entity* playerSpot_ = nullptr;
    Entity* houseSpot_ = nullptr;
};

} // namespace six
