// The sound toggle: keeps the background music playing or silent.
#pragma once

#include "core/TableEntity.h"

namespace six {

class Amthanh final : public TableEntity {
public:
    Amthanh() : TableEntity(Kind::amthanh) {}
};

} // namespace six
