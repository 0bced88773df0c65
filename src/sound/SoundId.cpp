// The sounds' names. The switch names every sound: a sound added without a name does not compile.
#include "sound/SoundId.h"

namespace six {

std::string_view soundName(SoundId id) {
    switch (id) {
    case SoundId::c_soc:
        return "c_soc";
    case SoundId::c_mo:
        return "c_mo";
    case SoundId::c_nen:
        return "c_nen";
    case SoundId::Click:
        return "c_click";
    case SoundId::Coin:
        return "c_coin";
    case SoundId::Coin2:
        return "c_coin2";
    case SoundId::Coin3:
        return "c_coin3";
    case SoundId::Coin4:
        return "c_coin4";
    case SoundId::Triple:
        return "c_triple";
    }
    return "?";
}

} // namespace six
