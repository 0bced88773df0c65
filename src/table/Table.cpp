// The table room: the kind-to-class factory, the placing of the layout, the overlap pairs, the
// room start and the restart.
#include "table/Table.h"

#include "presentation/Announcer.h"
#include "presentation/ControlFocus.h"
#include "presentation/DiceOverChips.h"
#include "presentation/Die.h"
#include "presentation/History.h"
#include "presentation/LockVeil.h"
#include "presentation/NetResult.h"
#include "presentation/Orbiter.h"
#include "presentation/RebetButton.h"
#include "presentation/RulesCard.h"
#include "presentation/SaveKept.h"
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
#include "table/SettingsFile.h"
#include "turn/Anchor.h"
#include "turn/ChipButton.h"
#include "turn/Square.h"
#include "turn/diabay.h"
#include "turn/mosoc.h"
#include "turn/tien.h"
#include "turn/toado.h"
#include "turn/trumtien.h"
#include "turn/xocroidat.h"

#include <cstdio>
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

// The canvas the table draws on, each image drawn as its copy in the chosen language: the
// entities keep their images (and their dumps) in every language.
class LanguageCanvas final : public Canvas {
public:
    LanguageCanvas(Canvas& inner, const std::vector<ImageId>& drawnAs)
        : inner_(inner), drawnAs_(drawnAs) {}
    void drawImage(const ImageDraw& d) override {
        ImageDraw in = d;
        if (in.image >= 0 && static_cast<size_t>(in.image) < drawnAs_.size())
            in.image = drawnAs_[static_cast<size_t>(in.image)];
        inner_.setSource(source());
        inner_.drawImage(in);
    }
    void drawText(Font font, std::string_view text, Color color, double x, double y) override {
        inner_.setSource(source());
        inner_.drawText(font, text, color, x, y);
    }
    void drawParticles(const std::vector<ParticleDraw>& particles) override {
        inner_.setSource(source());
        inner_.drawParticles(particles);
    }

private:
    Canvas& inner_;
    const std::vector<ImageId>& drawnAs_;
};

} // namespace

Table::Table(const Services& s)
    : TableAccess(s), background_(s.images.find("table")), settings_(readSettings(s.dataDir)) {
    for (Lang l : kLangs) {
        auto& drawn = drawnAs_[static_cast<size_t>(l)];
        for (size_t i = 0; i < s.images.size(); ++i) {
            const ImageId id = static_cast<ImageId>(i);
            const ImageId copy =
                l == Lang::en ? kNoImage
                              : s.images.find(s.images.name(id) + "@" + std::string(langCode(l)));
            drawn.push_back(copy == kNoImage ? id : copy);
        }
    }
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
    showKeptSave();
    // The strip of the last results is placed by the layout, with the table's other entities.
    // Our own controls: rebet, double, the rules button and the paytable are placed by the
    // layout; the gamepad's focus and the announcer need no place.
    spawn(Kind::ControlFocus, 0, 0);
    spawn(Kind::Announcer, 0, 0);
}

void Table::startLanguage(std::optional<Lang> asked, Lang locale) {
    lang_ = asked ? *asked : settings_.lang.value_or(locale);
}

void Table::changeSettings(const Settings& s) {
    settings_ = s;
    if (s.lang)
        lang_ = *s.lang;
    if (!writeSettings(save_.path().parent_path(), settings_))
        std::fprintf(stderr, "sixsquares: could not keep the settings in %s\n",
                     (save_.path().parent_path() / kSettingsFileName).c_str());
}

Announcer* Table::announcer() const {
    return static_cast<Announcer*>(world_.first(Kind::Announcer));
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
    case Kind::SaveKept:
        return make.template operator()<SaveKept>();
    case Kind::RebetButton:
        return make.template operator()<RebetButton>();
    case Kind::DoubleButton:
        return make.template operator()<DoubleButton>();
    case Kind::RulesButton:
        return make.template operator()<RulesButton>();
    case Kind::RulesCard:
        return make.template operator()<RulesCard>();
    case Kind::CardLanguage:
    case Kind::CardEffects:
    case Kind::CardHaptics:
    case Kind::CardClose:
        return make.template operator()<CardButton>(p.kind);
    case Kind::Paytable:
        return make.template operator()<Paytable>();
    case Kind::ControlFocus:
        return make.template operator()<ControlFocus>();
    case Kind::Announcer:
        return make.template operator()<Announcer>();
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

void Table::step() {
    world_.step();
    showKeptSave(); // a save kept aside at an open press
}

void Table::showKeptSave() {
    if (save_.keptCopy() && !world_.exists(Kind::SaveKept))
        spawn(Kind::SaveKept, 0, 0);
}

void Table::draw(Canvas& canvas) {
    LanguageCanvas inLang(canvas, drawnAs_[static_cast<size_t>(lang_)]);
    if (background_ != kNoImage)
        inLang.drawImage({background_, 0, layout_.width / 2, layout_.height / 2, 0, 1, 1});
    world_.draw(inLang);
}

nlohmann::json Table::dump() const {
    nlohmann::json j;
    j["frame"] = world_.frame();
    j["state"] = state_.dump();
    j["entities"] = world_.dumpEntities([](KindId k) { return std::string(kindName(k)); });
    return j;
}

} // namespace six
