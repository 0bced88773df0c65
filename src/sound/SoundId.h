// The sounds the table plays, by id and by name: all an entity needs to ask for one.
#pragma once

#include <string_view>

namespace six {

// The one table of the sounds (an enumerator without a name does not compile, since soundName's
// switch names every one). Click and Coin are our own, the chips' small sounds.
enum class SoundId { c_soc, c_mo, c_nen, Click, Coin };
inline constexpr SoundId kSoundIds[] = {SoundId::c_soc, SoundId::c_mo, SoundId::c_nen,
                                        SoundId::Click, SoundId::Coin};
// "c_soc", "c_mo", "c_nen", "c_click", "c_coin": the names the table plays them by and the exported
// file names.
std::string_view soundName(SoundId id);

} // namespace six
