// Kind names. The switch names every kind: a kind added without a name does not compile.
#include "common/Kind.h"

namespace six {

// Maps each kind to the name used in scripts and messages, and back again. The switch is the only
// table: the lookup by name runs through the kinds and compares against it, so both directions
// agree without a second list. Names must therefore be unique, or the later kind could not be
// reached by name. The views point at string literals and stay valid for the whole run.
std::string_view kindName(Kind k) {
    switch (k) {
    case Kind::toado:
        return "toado";
    case Kind::diabay:
        return "diabay";
    case Kind::diaduoi:
        return "diaduoi";
    case Kind::mosoc:
        return "mosoc";
    case Kind::iconbau:
        return "iconbau";
    case Kind::iconcua:
        return "iconcua";
    case Kind::icontom:
        return "icontom";
    case Kind::iconca:
        return "iconca";
    case Kind::iconga:
        return "iconga";
    case Kind::iconnai:
        return "iconnai";
    // The chips' names are their values alone, without the enumerator's prefix: a script says
    // "press 5k", and "press chip5k" is an unknown entity.
    case Kind::chip1k:
        return "1k";
    case Kind::chip2k:
        return "2k";
    case Kind::chip5k:
        return "5k";
    case Kind::chip10k:
        return "10k";
    case Kind::chip20k:
        return "20k";
    case Kind::chip50k:
        return "50k";
    case Kind::chip100k:
        return "100k";
    case Kind::chip200k:
        return "200k";
    case Kind::chip500k:
        return "500k";
    case Kind::trumtien:
        return "trumtien";
    case Kind::vitri1:
        return "vitri1";
    case Kind::vitri2:
        return "vitri2";
    case Kind::x1:
        return "x1";
    case Kind::x2:
        return "x2";
    case Kind::x3:
        return "x3";
    case Kind::luachay:
        return "luachay";
    case Kind::con1:
        return "con1";
    case Kind::con2:
        return "con2";
    case Kind::con3:
        return "con3";
    case Kind::tamquay:
        return "tamquay";
    case Kind::quay:
        return "quay";
    case Kind::ve2:
        return "ve2";
    case Kind::vitritien:
        return "vitritien";
    case Kind::veSN:
        return "veSN";
    case Kind::amthanh:
        return "amthanh";
    case Kind::vtbao:
        return "vtbao";
    case Kind::hieuung:
        return "hieuung";
    case Kind::nap_hieuung:
        return "nap_hieuung";
    case Kind::nhandedat:
        return "nhandedat";
    case Kind::xocroidat:
        return "xocroidat";
    case Kind::tien:
        return "tien";
    // The names from here to savemark are all lower case, unlike their enumerators, while those
    // from TurnBanner on keep their capitals. The lookup compares exactly, so "winmarks" is found
    // but "WinMarks" is not, and "Paytable" is found but "paytable" is not.
    case Kind::StakeTotals:
        return "staketotals";
    case Kind::WinMarks:
        return "winmarks";
    case Kind::NetResult:
        return "netresult";
    case Kind::History:
        return "history";
    case Kind::LockVeil:
        return "lockveil";
    case Kind::SaveMark:
        return "savemark";
    case Kind::TurnBanner:
        return "TurnBanner";
    case Kind::DiceOverChips:
        return "DiceOverChips";
    case Kind::SaveKept:
        return "SaveKept";
    case Kind::RebetButton:
        return "RebetButton";
    case Kind::DoubleButton:
        return "DoubleButton";
    case Kind::RulesButton:
        return "RulesButton";
    case Kind::RulesCard:
        return "RulesCard";
    case Kind::CardLanguage:
        return "CardLanguage";
    case Kind::CardEffects:
        return "CardEffects";
    case Kind::CardHaptics:
        return "CardHaptics";
    case Kind::CardClose:
        return "CardClose";
    case Kind::Paytable:
        return "Paytable";
    case Kind::ControlFocus:
        return "ControlFocus";
    case Kind::Announcer:
        return "Announcer";
    // count marks the end of the list and is no kind itself; it leaves the switch and gets the "?"
    // below, as does a value outside the enumeration.
    case Kind::count:
        break;
    }
    return "?";
}

// The range is checked before the cast, so an id of count or above gives "?" without becoming a
// Kind.
std::string_view kindName(KindId k) {
    return k < static_cast<KindId>(Kind::count) ? kindName(static_cast<Kind>(k))
                                                : std::string_view("?");
}

// Relies on the kinds being numbered from 0 up to count without gaps. An empty name matches
// nothing, and neither does "?", since no kind in the switch returns it.
std::optional<Kind> kindFromName(std::string_view name) {
    for (KindId k = 0; k < static_cast<KindId>(Kind::count); ++k)
        if (kindName(static_cast<Kind>(k)) == name)
            return static_cast<Kind>(k);
    return std::nullopt;
}

} // namespace six
