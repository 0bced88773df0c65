// Every kind of entity on the table, with the names the layout, the scripts and the dumps use.
#pragma once

#include "runtime/Entity.h"

#include <optional>
#include <string_view>

namespace six {

enum class Kind : KindId {
    toado,
    diabay,
    diaduoi,
    mosoc,
    iconbau,
    iconcua,
    icontom,
    iconca,
    iconga,
    iconnai,
    chip1k,
    chip2k,
    chip5k,
    chip10k,
    chip20k,
    chip50k,
    chip100k,
    chip200k,
    chip500k,
    trumtien,
    vitri1,
    vitri2,
    x1,
    x2,
    x3,
    luachay,
    con1,
    con2,
    con3,
    tamquay,
    quay,
    ve2,
    vitritien,
    veSN,
    amthanh,
    vtbao,
    hieuung,
    nap_hieuung,
    nhandedat,
    xocroidat,
    tien,
    // Our own kinds, presentation only.
    StakeTotals,
    WinMarks,
    NetResult,
    History,
    LockVeil,
    SaveMark,
    TurnBanner,
    DiceOverChips,
    SaveKept,
    // Our own controls: rebet and double, the rules button and card with its buttons, the
    // paytable, the gamepad's focus, and the turn told in words for the page.
    RebetButton,
    DoubleButton,
    RulesButton,
    RulesCard,
    CardLanguage,
    CardEffects,
    CardHaptics,
    CardClose,
    Paytable,
    ControlFocus,
    Announcer,
    count
};

inline constexpr KindId kindId(Kind k) {
    return static_cast<KindId>(k);
}

// The name of a kind in the layout, the scripts and the dumps ("mosoc", "1k", "nap_hieuung").
std::string_view kindName(Kind k);
std::string_view kindName(KindId k);
std::optional<Kind> kindFromName(std::string_view name);

} // namespace six
