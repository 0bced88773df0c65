// Sparks: particle types with their birth ranges and per-frame changes, systems with a depth
// that can be cleared, point emitters and bursts.
#pragma once

#include "runtime/Canvas.h"
#include "runtime/Geometry.h"
#include "runtime/Random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace six {

struct Range {
    double min = 0;
    double max = 0;
};

// Sizes and scales are factors on the shape image; speeds in pixels per frame; directions and
// orientations in degrees, 0 pointing right, counterclockwise; lives in frames.
struct ParticleTypeParams {
    ImageId shape = kNoImage;
    Range size{1, 1};
    double sizeIncr = 0;
    double sizeWiggle = 0;
    double scaleX = 1;
    double scaleY = 1;
    std::array<Color, 3> color{};         // birth, mid-life, death
    std::array<double, 3> alpha{1, 1, 1}; // birth, mid-life, death
    Range speed;
    double speedIncr = 0;
    double speedWiggle = 0;
    Range direction;
    double directionIncr = 0;
    double directionWiggle = 0;
    double gravity = 0;
    double gravityDirection = 270;
    Range orientation;
    double orientationIncr = 0;
    double orientationWiggle = 0;
    bool orientationRelative = false; // orientation added to the direction of motion
    bool additive = false;
    Range life{1, 1};
};

using ParticleTypeId = int;
using ParticleSystemId = int;
using EmitterId = int;

struct Particle {
    ParticleTypeId type = 0;
    Vec2 pos;
    double size = 1;
    double speed = 0;
    double direction = 0;
    double orientation = 0;
    int age = 0;
    int life = 1;
    std::uint32_t serial = 0; // birth number, for finding the spark again in the next frame
};

class ParticleSystem {
public:
    explicit ParticleSystem(Random& random) : random_(random) {}

    ParticleTypeId createType(const ParticleTypeParams& params);
    void freeType(ParticleTypeId id);
    const ParticleTypeParams& type(ParticleTypeId id) const;

    ParticleSystemId createSystem(double depth = 0);
    void freeSystem(ParticleSystemId id);
    void setDepth(ParticleSystemId id, double depth);
    double depth(ParticleSystemId id) const;
    // Removes every live particle of the system at once.
    void clear(ParticleSystemId id);
    size_t liveCount(ParticleSystemId id) const;
    const std::vector<Particle>& particles(ParticleSystemId id) const;

    EmitterId createEmitter(ParticleSystemId system);
    void freeEmitter(EmitterId id);
    void setRegion(EmitterId id, Vec2 point);
    void burst(EmitterId id, ParticleTypeId type, int count);
    // One effect's removal: clears its system at once, then frees its emitter, system and type.
    void release(ParticleTypeId type, ParticleSystemId system, EmitterId emitter);

    // One frame of every live particle: age, death, per-frame changes and wiggles.
    void update();
    // The systems in existence, for drawing by depth.
    std::vector<ParticleSystemId> systemIds() const;
    // f(id, depth) for each system in existence, in id order.
    template <class F> void eachSystem(F&& f) const {
        for (size_t i = 0; i < systems_.size(); ++i)
            if (systems_[i])
                f(static_cast<ParticleSystemId>(i), systems_[i]->depth);
    }
    void draw(ParticleSystemId id, Canvas& canvas) const;

    size_t typeCount() const;
    size_t systemCount() const;
    size_t emitterCount() const;

private:
    struct System {
        double depth = 0;
        std::vector<Particle> particles;
    };
    struct Emitter {
        ParticleSystemId system = -1;
        Vec2 point;
    };

    Random& random_;
    std::vector<std::unique_ptr<ParticleTypeParams>> types_;
    std::vector<std::unique_ptr<System>> systems_;
    // Freed ones, kept for the next to be made.
    std::vector<std::unique_ptr<ParticleTypeParams>> spareTypes_;
    std::vector<std::unique_ptr<System>> spareSystems_;
    std::vector<std::unique_ptr<Emitter>> spareEmitters_;
    std::vector<std::unique_ptr<Emitter>> emitters_;
    mutable std::vector<ParticleDraw> scratch_;
    std::uint32_t nextSerial_ = 1;
};

} // namespace six
