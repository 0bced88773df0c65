// The balance text: the player's points followed by "$".
#pragma once

#include "core/TableEntity.h"

namespace six {

class Ve2 final : public TableEntity {
public:
    Ve2() : TableEntity(Kind::ve2) {}
};

} // namespace six
