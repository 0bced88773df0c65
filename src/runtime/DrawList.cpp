// Keeps a frame's draw calls in order; clearing keeps the storage for the next frame.
#include "runtime/DrawList.h"

namespace six {

void DrawList::drawImage(const ImageDraw& d) {
    items.push_back({Item::Type::Image, images.size()});
    images.push_back(d);
}

void DrawList::drawText(Font font, std::string_view text, Color color, double x, double y) {
    items.push_back({Item::Type::Text, texts.size()});
    texts.push_back({font, std::string(text), color, x, y});
}

void DrawList::drawParticles(const std::vector<ParticleDraw>& p) {
    if (p.empty())
        return;
    items.push_back({Item::Type::Particles, particleRuns.size()});
    particleRuns.push_back({particles.size(), p.size()});
    particles.insert(particles.end(), p.begin(), p.end());
}

void DrawList::clear() {
    items.clear();
    images.clear();
    texts.clear();
    particles.clear();
    particleRuns.clear();
}

} // namespace six
