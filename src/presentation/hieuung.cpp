// The orbiter's sparks: bursts where quay stood a frame earlier, drawn at quay's depth; hands
// over to a successor after 190 frames and leaves after 200, taking its sparks with it.
#include "presentation/hieuung.h"

#include <nlohmann/json.hpp>

namespace six {

ParticleTypeParams particle1Params(const ImageManifest& images) {
    ParticleTypeParams p;
    p.shape = images.require("spark8");
    p.size = {0.41, 0.51};
    p.sizeIncr = -0.01;
    p.sizeWiggle = 0;
    p.scaleX = 1;
    p.scaleY = 2.59;
    p.color = {colorFromHex("#5EBD39"), colorFromHex("#CD351C"), colorFromHex("#552CCC")};
    p.alpha = {0.82, 0.35, 0.09};
    p.speed = {2.17, 3.06};
    p.speedIncr = -0.14;
    p.speedWiggle = 4;
    p.direction = {0, 10};
    p.directionIncr = 2;
    p.directionWiggle = 1;
    p.gravity = 0;
    p.gravityDirection = 270;
    p.orientation = {84, 321};
    p.orientationIncr = 0.4;
    p.orientationWiggle = 2;
    p.orientationRelative = false;
    p.additive = true;
    p.life = {45, 46};
    return p;
}

void Hieuung::onCreate() {
    ParticleSystem& sparks = world().particles();
    particle1 = sparks.createType(particle1Params(table().images()));
    Sname = sparks.createSystem(table().the(Kind::quay).depth);
    emitter1 = sparks.createEmitter(Sname);
    congtac = 0;
    setTimer(kLifeTimer, kLife);
    setTimer(kSuccessorTimer, kSuccessorAfter);
}

void Hieuung::onTimer(int timer) {
    if (timer == kLifeTimer)
        world().destroy(*this);
    else if (timer == kSuccessorTimer)
        table().spawn(Kind::hieuung, x, y);
}

void Hieuung::onDraw(Canvas& canvas) {
    (void)canvas; // the sparks are drawn by their system, at its depth
    ParticleSystem& sparks = world().particles();
    if (congtac == 0) {
        sparks.setRegion(emitter1, pos());
        sparks.burst(emitter1, particle1, kBurst);
    }
    // Following after the burst puts each burst where quay stood one frame earlier.
    const Entity& quay = table().the(Kind::quay);
    setPos(quay.pos());
    sparks.setDepth(Sname, quay.depth);
}

void Hieuung::onKeyRelease(Key key) {
    if (key == Key::Enter)
        congtac = congtac == 0 ? 1 : 0;
}

void Hieuung::onDestroy() {
    // Its sparks vanish at once with it; a table restart needs no successor here, since the
    // successor comes from timer 1, not from the removal.
    world().particles().release(particle1, Sname, emitter1);
}

void Hieuung::dumpFields(nlohmann::json& out) const {
    out["congtac"] = congtac;
}

} // namespace six
