// A die: its random spot around the plate, the shared throw angle, the overlap jumps and the
// face that follows the result flags.
#include "presentation/Die.h"

#include "runtime/PortableMath.h"
#include "turn/diabay.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace six {

std::optional<Symbol> shownSymbol(const GameState& state, int die) {
    std::optional<Symbol> shown;
    for (Symbol s : kSymbols)
        if (state.flag(die, s) == 1)
            shown = s;
    return shown;
}

Die::Die(Kind k) : TableEntity(k), dieIndex_(static_cast<int>(k) - static_cast<int>(Kind::x1)) {}

void Die::onCreate() {
    for (Symbol s : kSymbols)
        faces_[idx(s)] = table().images().require("die_" + std::string(symbolWord(s)));
    // A die is thrown once when it is laid on the table, without an angle of its own.
    ngaunhien_hot();
    showFace();
}

void Die::onUpdate() {
    showFace();
}

void Die::showFace() {
    // With no flag of this die set the face stays as it was.
    if (const auto s = shownSymbol(state(), dieIndex_))
        image = faces_[idx(*s)];
}

void Die::onTimer(int timer) {
    if (timer != kThrowTimer)
        return;
    // The throw of a turn: every die takes a fresh spot; die 1 picks one angle for all three.
    ngaunhien_hot();
    if (tableKind() != Kind::x1)
        return;
    const double rotation = static_cast<double>(table().random().integer(0, 360));
    for (Kind k : {Kind::x1, Kind::x2, Kind::x3})
        world().each(k, [&](Entity& die) { die.angle = rotation; });
}

void Die::onOverlap(Entity& other) {
    // The higher-numbered die of an overlapping pair jumps; the world only offers the pairs
    // (x2, x1), (x3, x1) and (x3, x2), so x1 never moves for an overlap.
    (void)other;
    ngaunhien_hot();
}

void Die::ngaunhien_hot() {
    const Vec2 plate = table().the(Kind::diaduoi).pos();
    Random& random = table().random();
    bankinh = 0.55 * table().layout().width / 2;
    random.reseed();
    t = random.real(360); // taken as radians as it stands
    const double u = random.real(1);
    // y is uniform on the circle's vertical chord at this x, so the die stays inside the circle.
    x = plate.x + bankinh * math::cos(t);
    y = plate.y - bankinh * math::sin(t) + u * 2 * bankinh * math::sin(t);
}

void Die::dumpFields(nlohmann::json& out) const {
    out["bankinh"] = bankinh;
    out["t"] = t;
}

bool diceOverChips(const TableAccess& table) {
    const auto& bowl = table.the<Diabay>(Kind::diabay);
    return bowl.x == bowl.toax && bowl.y == bowl.toay && table.world().exists(Kind::tien);
}

void Die::onDraw(Canvas& canvas) {
    if (!diceOverChips(table()))
        TableEntity::onDraw(canvas);
}

} // namespace six
