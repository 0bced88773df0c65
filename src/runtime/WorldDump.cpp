// The world's part of a dump line: every entity's common attributes and own fields.
#include "runtime/World.h"

#include <nlohmann/json.hpp>

namespace six {

nlohmann::json World::dumpEntities(const std::function<std::string(KindId)>& kindName) const {
    auto out = nlohmann::json::array();
    for (const auto& e : entities_) {
        if (e->destroyed())
            continue;
        nlohmann::json j;
        j["kind"] = kindName(e->kind());
        j["image"] = images_.name(e->image);
        j["x"] = e->x;
        j["y"] = e->y;
        j["depth"] = e->depth;
        j["frame"] = e->frame;
        j["visible"] = e->visible;
        j["angle"] = e->angle;
        j["scale"] = e->scale;
        j["alpha"] = e->alpha;
        j["speed"] = e->speed;
        e->dumpFields(j);
        out.push_back(std::move(j));
    }
    return out;
}

} // namespace six
