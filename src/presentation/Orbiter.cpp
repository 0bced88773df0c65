// An orbiter.
#include "presentation/Orbiter.h"

#include <nlohmann/json.hpp>

namespace six {

Orbiter::Orbiter(Kind k) : TableEntity(k) {}

void Orbiter::onCreate() {}
void Orbiter::onUpdate() {}
void Orbiter::onTimer(int timer) { (void)timer; }

void Orbiter::dumpFields(nlohmann::json& out) const { out["bientt"] = bientt; }

} // namespace six
