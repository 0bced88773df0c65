// The shake-first notice, shown when a stake is refused because the bowl is not down.
#pragma once

#include "core/TableEntity.h"

namespace six {

class Xocroidat final : public TableEntity {
public:
    Xocroidat() : TableEntity(Kind::xocroidat) {}
};

} // namespace six
