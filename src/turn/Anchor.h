// An anchor: a placed entity with a position (and maybe an image) but no behaviour of its own,
// such as the plate, the two chip spots and the centres of the orbits.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Anchor final : public TableEntity {
public:
    explicit Anchor(Kind k) : TableEntity(k) {}
};

} // namespace six
