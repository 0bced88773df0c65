// The outcome generator's entry: counts the turn, finds its place in the hit/miss cycle
// (rebuilding the schedule at place 0), and runs the force mode on a hit turn; miss turns
// alternate plain and avoid, counted from start-up.
#include "outcome/xoc.h"

#include "core/Table.h"
#include "core/diabay.h"
#include "outcome/cong_thuc_trung.h"
#include "outcome/khong_trung.h"
#include "outcome/ngau_nhien_luu.h"
#include "outcome/ngau_nhien_trung_trat.h"
#include "runtime/Geometry.h"

#include <cmath>

namespace six {

void xoc(Table& table, const PerSymbol& weights) {
    GameState& st = table.state();
    Diabay& bowl = table.the<Diabay>(Kind::diabay);
    st.solanxoc += 1;
    st.solanxoc_du = std::round(frac(st.solanxoc / st.chuky) * st.chuky);
    if (st.solanxoc_du == 0)
        ngau_nhien_trung_trat(bowl, table.random(), static_cast<int>(st.chuky),
                              static_cast<int>(st.van_trung));
    const auto slot = static_cast<size_t>(st.solanxoc_du);
    const bool hit = slot < bowl.trung_trat.size() && bowl.trung_trat[slot] == 1;
    if (hit) {
        cong_thuc_trung(table, weights);
        return;
    }
    st.so_luong_trat += 1;
    // The 1st, 3rd, 5th ... miss turn is plain; the 2nd, 4th ... avoids the hidden symbol.
    if (std::floor(2 * frac(st.so_luong_trat / 2)) == 1)
        ngau_nhien_luu(table, weights);
    else
        khong_trung(table, weights);
}

} // namespace six
