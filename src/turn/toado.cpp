// The state controller's start-up and its two mapping refresh timers.
#include "turn/toado.h"

#include "outcome/day_nhap_nhay.h"
#include "outcome/xuat_ganso.h"
#include "outcome/xuat_ganso_2.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace six {

void Toado::onCreate() {
    GameState& st = state();
    st.dosau = 0;
    st.bay.fill(0);
    st.chomo = 0;
    st.so_luong_trat = 0;
    st.solanxoc_du = 0;
    st.chuky = 2;
    st.van_trung = 1;

    day_nhap_nhay(table().save(), st, table().random(), bits);

    // A mapping value that a refresh does not assign keeps this 0.
    st.gan.fill(0);
    st.gan_ra.fill(0);
    xuat_ganso(st, table().clock(), bits);
    xuat_ganso_2(st, table().clock());

    setTimer(kWeightTimer, kWeightFrames);
    setTimer(kRankTimer, kRankFrames);

    st.dungquay = 1;
    st.counts.fill(0);
    st.tongbaucua = 0;
    st.racongi = 0;
    st.solanxoc = 0;
    for (auto& die : st.flags)
        die.fill(0);

    drawFirstResult();
}

// The dice and the carousel show something before the first shake; racongi stays 0 until the
// first outcome.
void Toado::drawFirstResult() {
    GameState& st = state();
    const double millis = table().clock().micros() / 1000;

    // Die 1: the millisecond count modulo 6, rounded, plus 1; a 7 (remainder 5.5 or more) is
    // drawn again from the random source.
    auto t = static_cast<std::int64_t>(std::round(std::fmod(millis, 6.0))) + 1;
    if (t < 1 || t > kSymbolCount)
        t = table().random().integer(1, kSymbolCount);
    st.flag(0, symbolFromFirstResultNumber(static_cast<int>(t))) = 1;

    // Dice 2 and 3: draws bounded by the millisecond count plus 1 and plus 2, fraction dropped.
    for (int die = 1; die < kDiceCount; ++die) {
        const auto bound = static_cast<std::int64_t>(std::floor(millis)) + die;
        const std::int64_t n = table().random().integer(0, bound);
        st.flag(die, symbolFromFirstResultNumber(static_cast<int>(n % kSymbolCount) + 1)) = 1;
    }
}

void Toado::onTimer(int timer) {
    if (timer == kWeightTimer) {
        xuat_ganso(state(), table().clock(), bits);
        setTimer(kWeightTimer, kWeightFrames);
    } else if (timer == kRankTimer) {
        xuat_ganso_2(state(), table().clock());
        setTimer(kRankTimer, kRankFrames);
    }
}

void Toado::dumpFields(nlohmann::json& out) const {
    for (int g = 0; g < kSeedGroups; ++g)
        for (int b = 0; b < kBitsPerGroup; ++b)
            out[seedBitField(g, b)] = bits[static_cast<size_t>(g)][static_cast<size_t>(b)];
}

} // namespace six
