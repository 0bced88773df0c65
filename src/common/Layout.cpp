// Reads the table layout.
#include "common/Layout.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace six {

Layout Layout::load(const std::filesystem::path& assetsDir) {
    const auto path = assetsDir / "layout.json";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the table layout " + path.string());
    Layout layout;
    // Bad JSON, a missing key, a wrong type and an unknown kind all throw to the one catch below,
    // which puts the path in front of the reason.
    try {
        const auto doc = nlohmann::json::parse(in);
        layout.width = doc.at("width").get<double>();
        layout.height = doc.at("height").get<double>();
        for (const auto& j : doc.at("entities")) {
            const auto name = j.at("kind").get<std::string>();
            const auto kind = kindFromName(name);
            if (!kind)
                throw std::runtime_error("unknown kind \"" + name + "\"");
            Placement p{*kind, j.at("x").get<double>(), j.at("y").get<double>(), {}, {}};
            // A missing depth or scale leaves the optional empty, so a reader can tell it from a
            // written 0.
            if (j.contains("depth"))
                p.depth = j["depth"].get<double>();
            if (j.contains("scale"))
                p.scale = j["scale"].get<double>();
            layout.entities.push_back(p);
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("bad table layout " + path.string() + ": " + e.what());
    }
    return layout;
}

// Linear search in file order; the reference points into entities, so adding placements to the
// vector can leave it dangling.
const Placement& Layout::of(Kind k) const {
    for (const auto& p : entities)
        if (p.kind == k)
            return p;
    throw std::runtime_error("the layout places no " + std::string(kindName(k)));
}

} // namespace six
