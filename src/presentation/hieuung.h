// The orbiter's sparks: a stream that follows quay, paused by the Enter key.
#pragma once

#include "common/TableEntity.h"
#include "runtime/ParticleSystem.h"

namespace six {

// The sparks of the stream: shape 8, green to red-orange to blue-violet, additive.
ParticleTypeParams particle1Params(const ImageManifest& images);

class Hieuung final : public TableEntity {
public:
    // Timer 0 ends the stream after 200 frames; timer 1 places its successor after 190.
    static constexpr int kLifeTimer = 0;
    static constexpr int kSuccessorTimer = 1;
    static constexpr int kBurst = 10;           // sparks per drawn frame
    static constexpr int kSuccessorAfter = 190; // frames
    static constexpr int kLife = 200;           // frames

    Hieuung() : TableEntity(Kind::hieuung) {}

    // Its spark type and system at the depth of quay, and its two timers.
    void onCreate() override;
    // Ends itself (timer 0) or places its successor (timer 1).
    void onTimer(int timer) override;
    // Bursts sparks where quay stood (the system draws them at its own depth).
    void onDraw(Canvas& canvas) override;
    // Enter pauses or resumes the stream.
    void onKeyRelease(Key key) override;
    // Frees its emitter, system and type, and so its sparks.
    void onDestroy() override;
    void dumpFields(nlohmann::json& out) const override;

    double congtac = 0; // 0 emitting, 1 paused
    ParticleTypeId particle1 = -1;
    ParticleSystemId Sname = -1;
    EmitterId emitter1 = -1;
};

} // namespace six
