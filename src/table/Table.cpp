// The table room: the kind-to-class factory, the placing of the layout, the overlap pairs, the
// room start and the restart.
#include "table/Table.h"

#include "presentation/DiceOverChips.h"
#include "presentation/Die.h"
#include "presentation/History.h"
#include "presentation/LockVeil.h"
#include "presentation/NetResult.h"
#include "presentation/Orbiter.h"
#include "presentation/SaveMark.h"
#include "presentation/StakeTotals.h"
#include "presentation/TurnBanner.h"
#include "presentation/WinMarks.h"
#include "presentation/amthanh.h"
#include "presentation/hieuung.h"
#include "presentation/nap_hieuung.h"
#include "presentation/nhandedat.h"
#include "presentation/ve2.h"
#include "presentation/veSN.h"
#include "turn/Anchor.h"
#include "turn/ChipButton.h"
#include "turn/Square.h"
#include "turn/diabay.h"
#include "turn/mosoc.h"
#include "turn/tien.h"
#include "turn/toado.h"
#include "turn/trumtien.h"
#include "turn/xocroidat.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace six {

namespace {

// The squares' symbols, in the order of their kinds.
Symbol squareSymbol(Kind k) {
    for (Symbol s : kSymbols)
        if (squareKind(s) == k)
            return s;
    throw std::logic_error("not a square");
}

} // namespace

Table::Table(const Services& s) : TableAccess(s), background_(s.images.find("table")) {
    // Each kind's own image, looked up once: chips are spawned by the thousand.
    for (int k = 0; k < static_cast<int>(Kind::count); ++k)
        kindImage_[static_cast<size_t>(k)] = images().find(kindName(static_cast<Kind>(k)));
    // The table restart: every entity was discarded at the end of the frame; the state
    // controller is rebuilt with the rest, so the record returns to its start values and the
    // seed is loaded from the save file again.
    world_.setRestartHandler([this] {
        ++restarts_;
        state_ = GameState{};
        placeEntities();
        roomStart();
    });
}

void Table::start() {
    placeEntities();
    roomStart();
}

void Table::placeEntities() {
    for (const Placement& p : layout_.entities)
        place(p);
    findSquaresAndSpots();
    world_.addOverlapPair(Kind::tien, Kind::vitri2);
    world_.addOverlapPair(Kind::tien, Kind::vitri1);
    world_.addOverlapPair(Kind::x2, Kind::x1);
    world_.addOverlapPair(Kind::x3, Kind::x1);
    world_.addOverlapPair(Kind::x3, Kind::x2);
}

void Table::roomStart() {
    // The bet prompt moves itself to its anchor.
    spawn(Kind::nhandedat, 0, 0);
    state_.diemluu = save_.loadBalance();
    // Our own addition, presentation only: what a turn staked, won and lost, shown on the table.
    // They read the record and the entities and draw nothing at random.
    spawn(Kind::StakeTotals, 0, 0);
    spawn(Kind::WinMarks, 0, 0);
    spawn(Kind::NetResult, 0, 0);
    spawn(Kind::LockVeil, 0, 0);
    spawn(Kind::SaveMark, 0, 0);
    // The banner of the turn's win stands between the bowl's home and the shake button.
    spawn(Kind::TurnBanner, 462, 300);
    spawn(Kind::DiceOverChips, 0, 0);
    // The strip of the last results is placed by the layout, with the table's other entities.
}

Entity& Table::spawn(Kind k, double x, double y) {
    return place({k, x, y, {}, {}});
}

Entity& Table::place(const Placement& p) {
    auto prepare = [&](Entity& e) {
        if (e.image == kNoImage)
            e.image = kindImage_[static_cast<size_t>(p.kind)];
        if (p.depth)
            e.depth = *p.depth;
        if (p.scale)
            e.scale = *p.scale;
    };
    auto make = [&]<class T, class... A>(A&&... args) -> Entity& {
        return world_.createWith<T>(p.x, p.y, prepare, std::forward<A>(args)...);
    };
    switch (p.kind) {
    case Kind::toado:
        return make.template operator()<Toado>();
    case Kind::diabay:
        return make.template operator()<Diabay>();
    case Kind::mosoc:
        return make.template operator()<Mosoc>();
    case Kind::xocroidat:
        return make.template operator()<Xocroidat>();
    case Kind::iconbau:
    case Kind::iconcua:
    case Kind::icontom:
    case Kind::iconca:
    case Kind::iconga:
    case Kind::iconnai:
        return make.template operator()<Square>(squareSymbol(p.kind));
    case Kind::chip1k:
    case Kind::chip2k:
    case Kind::chip5k:
    case Kind::chip10k:
    case Kind::chip20k:
    case Kind::chip50k:
    case Kind::chip100k:
    case Kind::chip200k:
    case Kind::chip500k:
        return make.template operator()<ChipButton>(static_cast<int>(p.kind) -
                                                    static_cast<int>(Kind::chip1k));
    case Kind::trumtien:
        return make.template operator()<Trumtien>();
    case Kind::tien:
        return make.template operator()<Tien>();
    case Kind::x1:
    case Kind::x2:
    case Kind::x3:
        return make.template operator()<Die>(p.kind);
    case Kind::con1:
    case Kind::con2:
    case Kind::con3:
    case Kind::quay:
        return make.template operator()<Orbiter>(p.kind);
    case Kind::ve2:
        return make.template operator()<Ve2>();
    case Kind::veSN:
        return make.template operator()<VeSN>();
    case Kind::amthanh:
        return make.template operator()<Amthanh>();
    case Kind::nhandedat:
        return make.template operator()<Nhandedat>();
    case Kind::hieuung:
        return make.template operator()<Hieuung>();
    case Kind::nap_hieuung:
        return make.template operator()<NapHieuung>();
    case Kind::StakeTotals:
        return make.template operator()<StakeTotals>();
    case Kind::WinMarks:
        return make.template operator()<WinMarks>();
    case Kind::NetResult:
        return make.template operator()<NetResult>();
    case Kind::History:
        return make.template operator()<History>();
    case Kind::LockVeil:
        return make.template operator()<LockVeil>();
    case Kind::SaveMark:
        return make.template operator()<SaveMark>();
    case Kind::TurnBanner:
        return make.template operator()<TurnBanner>();
    case Kind::DiceOverChips:
        return make.template operator()<DiceOverChips>();
    case Kind::diaduoi:
    case Kind::vitri1:
    case Kind::vitri2:
    case Kind::luachay:
    case Kind::tamquay:
    case Kind::vitritien:
    case Kind::vtbao:
        return make.template operator()<Anchor>(p.kind);
    case Kind::count:
        break;
    }
    throw std::logic_error("no such kind");
}

void Table::draw(Canvas& canvas) {
    if (background_ != kNoImage)
        canvas.drawImage({background_, 0, layout_.width / 2, layout_.height / 2, 0, 1, 1});
    world_.draw(canvas);
}

nlohmann::json Table::dump() const {
    nlohmann::json j;
    j["frame"] = world_.frame();
    j["state"] = state_.dump();
    j["entities"] = world_.dumpEntities([](KindId k) { return std::string(kindName(k)); });
    return j;
}

} // namespace six
