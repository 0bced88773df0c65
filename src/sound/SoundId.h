// The sounds the table plays, by id and by name: all an entity needs to ask for one.
#pragma once

#include <string_view>

namespace six {

// The one table of the sounds (an enumerator without a name does not compile, since soundName's
// switch names every one). Click, the four coin voices and Triple are our own: the chips' small
// sounds and the fanfare of a triple on a staked square.
enum class SoundId { c_soc, c_mo, c_nen, Click, Coin, Coin2, Coin3, Coin4, Triple };
inline constexpr SoundId kSoundIds[] = {SoundId::c_soc, SoundId::c_mo,  SoundId::c_nen,
                                        SoundId::Click, SoundId::Coin,  SoundId::Coin2,
                                        SoundId::Coin3, SoundId::Coin4, SoundId::Triple};
// The voices a chip reaching the player sounds in, each a little different: the first that is
// not ringing takes the chip.
inline constexpr SoundId kCoinVoiceIds[] = {SoundId::Coin, SoundId::Coin2, SoundId::Coin3,
                                            SoundId::Coin4};
// "c_soc", "c_mo", "c_nen", "c_click", "c_coin", "c_coin2", "c_coin3", "c_coin4", "c_triple": the
// names the table plays them by and the exported file names.
std::string_view soundName(SoundId id);

} // namespace six
