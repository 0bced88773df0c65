// The base of every entity of the table: reaches the table and its game-state record.
#pragma once

#include "common/GameState.h"
#include "common/Kind.h"
#include "common/TableAccess.h"
#include "runtime/Entity.h"

namespace six {

class TableEntity : public Entity {
public:
    explicit TableEntity(Kind k) : Entity(kindId(k)) {}
    Kind tableKind() const { return static_cast<Kind>(kind()); }
    TableAccess& table() const { return static_cast<TableAccess&>(world().context()); }
    GameState& state() const { return table().state(); }
};

} // namespace six
