// A betting square.
#include "betting/Square.h"

#include <nlohmann/json.hpp>

namespace six {

// A square takes its kind from its symbol and adds datdiem to the dump.
Square::Square(Symbol s) : TableEntity(squareKind(s)), symbol_(s) {}

void Square::onPointerRelease() {}

void Square::dumpFields(nlohmann::json& out) const { out["datdiem"] = datdiem; }

} // namespace six
