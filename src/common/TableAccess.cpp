// The table as its entities reach it.
#include "common/TableAccess.h"

#include <stdexcept>
#include <string>

namespace six {

TableAccess::TableAccess(const Services& s)
    : layout_(s.layout), world_(s.images, s.clock, s.random, s.audio, s.sparkRandom),
      save_(s.dataDir) {
    // TableEntity::table() casts the world's context back to TableAccess, so it must be set before
    // an entity asks for its table.
    world_.setContext(this);
}

Entity& TableAccess::the(Kind k) const {
    Entity* e = world_.first(k);
    if (!e)
        throw std::logic_error("the table has no " + std::string(kindName(k)));
    return *e;
}

// Keeps plain pointers, so it must run again whenever these entities are replaced; the() throws if
// one is missing.
void TableAccess::findSquaresAndSpots() {
    for (Symbol s : kSymbols)
        squares_[idx(s)] = &the(squareKind(s));
    playerSpot_ = &the(Kind::vitri2);
    houseSpot_ = &the(Kind::vitri1);
}

} // namespace six
