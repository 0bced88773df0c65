// The bowl's sparks: a puff where the bowl stood, every 10 frames.
#pragma once

#include "common/TableEntity.h"
#include "runtime/ParticleSystem.h"

namespace six {

// The puffs: shape 11, dark wine to red to dark purple-brown, additive, rotated with their motion.
ParticleTypeParams particle2Params(const ImageManifest& images);

class NapHieuung final : public TableEntity {
public:
    // Timer 0 makes a puff every 10 frames; timer 1 ends the effect after 150.
    static constexpr int kPuffTimer = 0;
    static constexpr int kLifeTimer = 1;
    static constexpr int kBurst = 5;        // sparks per puff
    static constexpr int kEvery = 10;       // frames between puffs
    static constexpr int kLife = 150;       // frames
    static constexpr double kDepth = -1000; // over nearly everything

    NapHieuung() : TableEntity(Kind::nap_hieuung) {}

    // Its spark type, system and emitter, and its two timers.
    void onCreate() override;
    // A puff where it stands, then it moves to the bowl (timer 0); or it ends (timer 1).
    void onTimer(int timer) override;
    // Frees its emitter, system and type, and so its puffs.
    void onDestroy() override;
    void dumpFields(nlohmann::json& out) const override;

    double congtac = 0; // 0 emitting; never changed
    ParticleTypeId particle2 = -1;
    ParticleSystemId Sname2 = -1;
    EmitterId emitter2 = -1;
};

} // namespace six
