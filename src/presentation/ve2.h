// The balance text: the player's points followed by "$".
#pragma once

#include "common/TableEntity.h"

#include <string>

namespace six {

// "999$", "0$", "-7$": the balance as a whole number with its sign, then "$".
std::string balanceText(double diemluu);

class Ve2 final : public TableEntity {
public:
    Ve2() : TableEntity(Kind::ve2) {}

    // The balance and "$" on its anchor, in red.
    void onDraw(Canvas& canvas) override;

private:
    ImageId plate_ = kNoImage; // the balance's plate, found at the first draw
};

} // namespace six
