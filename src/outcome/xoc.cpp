// The outcome generator's entry: counts the turn, finds its place in the hit/miss cycle
// (rebuilding the schedule at place 0), and runs the force mode on a hit turn; miss turns
// alternate plain and avoid, counted from start-up.
#include "outcome/xoc.h"

#include "outcome/cong_thuc_trung.h"
#include "outcome/khong_trung.h"
#include "outcome/ngau_nhien_luu.h"
#include "outcome/ngau_nhien_trung_trat.h"
#include "runtime/Geometry.h"

#include <cmath>

namespace six {

void xoc(GameState& st, Random& random, HitSchedule& bowl, const PerSymbol& weights) {
    st.solanxoc += 1;
    st.solanxoc_du = std::round(frac(st.solanxoc / st.chuky) * st.chuky);
    if (st.solanxoc_du == 0)
        ngau_nhien_trung_trat(bowl, random, static_cast<int>(st.chuky),
                              static_cast<int>(st.van_trung));
    const auto slot = static_cast<size_t>(st.solanxoc_du);
    const bool hit = slot < bowl.trung_trat.size() && bowl.trung_trat[slot] == 1;
    if (hit) {
        cong_thuc_trung(st, random, bowl, weights);
        return;
    }
    st.so_luong_trat += 1;
    // The 1st, 3rd, 5th ... miss turn is plain; the 2nd, 4th ... avoids the hidden symbol.
    if (std::floor(2 * frac(st.so_luong_trat / 2)) == 1)
        ngau_nhien_luu(st, random, weights);
    else
        khong_trung(st, random, weights);
}

} // namespace six
