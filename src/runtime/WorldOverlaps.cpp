// The world's overlap phase: the overlap handlers of the kind pairs, pair by pair, on the regions
// of this frame.
#include "runtime/World.h"

namespace six {

void World::addOverlapPair(KindId a, KindId b) {
    overlapPairs_.emplace_back(a, b);
}

void World::takeShapes(KindId kind) {
    const auto& list = byKind_[kind];
    shapes_.resize(list.size());
    for (size_t j = 0; j < list.size(); ++j)
        shapes_[j] = shapeOf(*list[j]);
}

void World::runOverlaps() {
    for (const auto& [a, b] : overlapPairs_) {
        if (!exists(a) || !exists(b))
            continue;
        // Regions only change in a handler, so the b side's are taken once and again after
        // each handler call; the b entities are those there when the test of an a began.
        bool stale = true;
        const size_t na = byKind_[a].size();
        for (size_t i = 0; i < na; ++i) {
            Entity* ea = byKind_[a][i];
            if (ea->destroyed())
                continue;
            if (stale) {
                takeShapes(b);
                stale = false;
            }
            const size_t nb = shapes_.size();
            Shape sa = shapeOf(*ea);
            for (size_t j = 0; j < nb && !ea->destroyed(); ++j) {
                Entity* eb = byKind_[b][j];
                if (eb == ea || eb->destroyed() || !sa.overlaps(shapes_[j]))
                    continue;
                ea->onOverlap(*eb);
                takeShapes(b);
                sa = shapeOf(*ea);
            }
        }
    }
}

} // namespace six
