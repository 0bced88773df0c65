// What a square pays back at the open press: the one rule the payout, the rules card, the
// paytable and the marks on the squares all read.
#pragma once

namespace six {

// A square whose symbol shows on n dice gives back n + 1 times its stake, else nothing; the stake
// already left the balance when it was placed.
constexpr int payoutMultiplier(int shown) {
    return shown > 0 ? shown + 1 : 0;
}

} // namespace six
