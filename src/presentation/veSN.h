// The serial label: the seed followed by "TZ604" in a colour drawn every frame.
#pragma once

#include "common/TableEntity.h"

#include <string>

namespace six {

// "12345678TZ604": the seed as a whole number, then "TZ604".
std::string serialText(double tao_day);
// The colour of row mau (1 to 19) of the label's colour table.
Color serialColour(int mau);
// The frame of the label's plate that a colour stands out from: 0 the light plate for dark
// colours, 1 the dark plate for light ones. No single plate suits both black and white.
int serialPlateFrame(Color c);

class VeSN final : public TableEntity {
public:
    VeSN() : TableEntity(Kind::veSN) {}

    // Draws a colour row afresh from the rules' random source, then the label in it.
    void onDraw(Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    double mau = 0; // the colour row drawn for the current frame, 1 to 19

private:
    ImageId plate_ = kNoImage; // the label's plate, found at the first draw
};

} // namespace six
