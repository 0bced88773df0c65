// A die.
#include "presentation/Die.h"

#include <nlohmann/json.hpp>

namespace six {

Die::Die(Kind k) : TableEntity(k), dieIndex_(static_cast<int>(k) - static_cast<int>(Kind::x1)) {}

void Die::onCreate() {}
void Die::onUpdate() {}
void Die::onTimer(int timer) { (void)timer; }
void Die::onOverlap(Entity& other) { (void)other; }
void Die::ngaunhien_hot() {}

void Die::dumpFields(nlohmann::json& out) const {
    out["bankinh"] = bankinh;
    out["t"] = t;
}

} // namespace six
