// The serial label: the seed followed by "TZ604" in a colour drawn every frame.
#pragma once

#include "core/TableEntity.h"

namespace six {

class VeSN final : public TableEntity {
public:
    VeSN() : TableEntity(Kind::veSN) {}
};

} // namespace six
