// The bowl's sparks: a puff of 5 every 10 frames where the bowl stood at the last puff; after
// 150 frames it leaves with its sparks and its removal puts the successor in its place.
#include "presentation/nap_hieuung.h"

#include <nlohmann/json.hpp>

namespace six {

ParticleTypeParams particle2Params(const ImageManifest& images) {
    ParticleTypeParams p;
    p.shape = images.require("spark11");
    p.size = {0.18, 0.78};
    p.sizeIncr = 0.08;
    p.sizeWiggle = 0;
    p.scaleX = 0.2;
    p.scaleY = 2.04;
    p.color = {colorFromHex("#6D3146"), colorFromHex("#FF0000"), colorFromHex("#482834")};
    p.alpha = {0.79, 0.66, 0.1};
    p.speed = {5.78, 8.71};
    p.speedIncr = -0.13;
    p.speedWiggle = 1;
    p.direction = {0, 359};
    p.directionIncr = 0;
    p.directionWiggle = 5;
    p.gravity = 0;
    p.gravityDirection = 270;
    p.orientation = {71, 349};
    p.orientationIncr = -0.6;
    p.orientationWiggle = 10;
    p.orientationRelative = true;
    p.additive = true;
    p.life = {48, 76};
    return p;
}

void NapHieuung::onCreate() {
    ParticleSystem& sparks = world().particles();
    particle2 = sparks.createType(particle2Params(table().images()));
    Sname2 = sparks.createSystem(kDepth);
    emitter2 = sparks.createEmitter(Sname2);
    congtac = 0;
    setTimer(kPuffTimer, 1);
    setTimer(kLifeTimer, kLife);
}

void NapHieuung::onTimer(int timer) {
    if (timer == kPuffTimer) {
        if (congtac == 0) {
            ParticleSystem& sparks = world().particles();
            sparks.setRegion(emitter2, pos());
            sparks.burst(emitter2, particle2, kBurst);
        }
        setTimer(kPuffTimer, kEvery);
        // Moving after the puff makes the puffs trail the bowl by 10 frames.
        setPos(table().the(Kind::diabay).pos());
    } else if (timer == kLifeTimer) {
        world().destroy(*this);
    }
}

void NapHieuung::onDestroy() {
    world().particles().release(particle2, Sname2, emitter2);
    // The successor takes over where this one stood; a table restart places fresh ones instead.
    if (!world().restarting())
        table().spawn(Kind::nap_hieuung, x, y);
}

void NapHieuung::dumpFields(nlohmann::json& out) const {
    out["congtac"] = congtac;
}

} // namespace six
