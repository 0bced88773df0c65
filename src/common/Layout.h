// The table layout: the size of the table room and the entities it places, in creation order.
#pragma once

#include "common/Kind.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace six {

inline constexpr double kTableWidth = 540;
inline constexpr double kTableHeight = 1170;

struct Placement {
    Kind kind;
    double x = 0;
    double y = 0;
    std::optional<double> depth; // otherwise the kind's default depth
    std::optional<double> scale; // otherwise 1
};

struct Layout {
    double width = kTableWidth;
    double height = kTableHeight;
    std::vector<Placement> entities;

    // Reads "layout.json" from the assets folder; throws std::runtime_error naming the file.
    static Layout load(const std::filesystem::path& assetsDir);
    // The first placement of a kind; throws when the layout does not place it.
    const Placement& of(Kind k) const;
};

} // namespace six
