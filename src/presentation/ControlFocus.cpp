// The focus marks.
#include "presentation/ControlFocus.h"

#include <nlohmann/json.hpp>

namespace six {

namespace {
constexpr double kFocusDepth = -2e9 - 2; // over the card's buttons
constexpr double kOutset = 4;            // from the control's region to the marks
} // namespace

ControlFocus::ControlFocus() : TableEntity(Kind::ControlFocus) {
    depth = kFocusDepth;
}

void ControlFocus::onDraw(Canvas& canvas) {
    const Entity* on = target ? world().first(*target) : nullptr;
    if (!on || !on->visible || image == kNoImage)
        return;
    const Shape r = on->shape();
    const double hw = (r.type == Shape::Type::Circle ? r.radius : r.halfW) + kOutset;
    const double hh = (r.type == Shape::Type::Circle ? r.radius : r.halfH) + kOutset;
    const ImageInfo& corner = table().images().info(image);
    // Frames 0-3: top left, top right, bottom left, bottom right, each drawn into its corner.
    for (int f = 0; f < 4; ++f) {
        const double cx =
            f % 2 == 0 ? r.centre.x - hw + corner.width / 2 : r.centre.x + hw - corner.width / 2;
        const double cy =
            f < 2 ? r.centre.y - hh + corner.height / 2 : r.centre.y + hh - corner.height / 2;
        ImageDraw d;
        d.image = image;
        d.frame = f;
        d.x = cx;
        d.y = cy;
        canvas.drawImage(d);
    }
}

void ControlFocus::dumpFields(nlohmann::json& out) const {
    out["focus"] = target ? std::string(kindName(*target)) : std::string();
}

} // namespace six
