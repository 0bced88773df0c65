// The base of every entity of the table: reaches the table and its game-state record.
#pragma once

#include "core/GameState.h"
#include "core/Kind.h"
#include "core/Table.h"
#include "runtime/Entity.h"

namespace six {

class TableEntity : public Entity {
public:
    explicit TableEntity(Kind k) : Entity(kindId(k)) {}
    Kind tableKind() const { return static_cast<Kind>(kind()); }
    Table& table() const { return static_cast<Table&>(world().context()); }
    GameState& state() const { return table().state(); }
};

} // namespace six
