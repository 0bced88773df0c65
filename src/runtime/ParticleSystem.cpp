// The particle update law: per-frame changes are added every frame, wiggles are small random
// offsets drawn anew each frame, colour and alpha run birth -> mid-life -> death linearly.
#include "runtime/ParticleSystem.h"

#include "runtime/PortableMath.h"

#include <cmath>
#include <stdexcept>

namespace six {

namespace {

// Every lookup by id goes through here. An id is an index into the table, and a null entry marks a
// freed object, so negative, too large and freed ids all throw. The reference is to the object
// behind the pointer and stays good when the table itself grows.
template <class T> T& slot(std::vector<std::unique_ptr<T>>& v, int id) {
    if (id < 0 || static_cast<size_t>(id) >= v.size() || !v[static_cast<size_t>(id)])
        throw std::out_of_range("no such particle object");
    return *v[static_cast<size_t>(id)];
}

template <class T> const T& slot(const std::vector<std::unique_ptr<T>>& v, int id) {
    if (id < 0 || static_cast<size_t>(id) >= v.size() || !v[static_cast<size_t>(id)])
        throw std::out_of_range("no such particle object");
    return *v[static_cast<size_t>(id)];
}

// Takes the lowest empty entry before growing the table, so the ids of freed objects are handed
// out again: with 0, 1 and 2 in use and 1 freed, the next id is 1. An id kept after freeing may
// therefore name a different object later.
template <class T> int store(std::vector<std::unique_ptr<T>>& v, std::unique_ptr<T> p) {
    for (size_t i = 0; i < v.size(); ++i)
        if (!v[i]) {
            v[i] = std::move(p);
            return static_cast<int>(i);
        }
    v.push_back(std::move(p));
    return static_cast<int>(v.size() - 1);
}

template <class T> size_t countLive(const std::vector<std::unique_ptr<T>>& v) {
    size_t n = 0;
    for (const auto& p : v)
        n += p ? 1 : 0;
    return n;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

namespace {

// A freed object of the kind back in use, or a new one: the spark effects hand over to their
// successors every few seconds, and then need no new memory.
template <class T> std::unique_ptr<T> reuse(std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty())
        return std::make_unique<T>();
    // The object comes back with its old contents; each caller has to reset what must not carry
    // over.
    auto p = std::move(spare.back());
    spare.pop_back();
    return p;
}

} // namespace

ParticleTypeId ParticleSystem::createType(const ParticleTypeParams& params) {
    auto t = reuse(spareTypes_);
    *t = params;
    return store(types_, std::move(t));
}

void ParticleSystem::freeType(ParticleTypeId id) {
    // Called only for its check: a bad id throws before anything is moved. The move then leaves
    // the entry null, which marks the id as free.
    slot(types_, id);
    spareTypes_.push_back(std::move(types_[static_cast<size_t>(id)]));
}

const ParticleTypeParams& ParticleSystem::type(ParticleTypeId id) const {
    return slot(types_, id);
}

ParticleSystemId ParticleSystem::createSystem(double depth) {
    // A system freed before comes back with its particles' room.
    auto s = reuse(spareSystems_);
    s->depth = depth;
    return store(systems_, std::move(s));
}

void ParticleSystem::freeSystem(ParticleSystemId id) {
    // Emptied before it is set aside, since createSystem resets only the depth. Clearing a vector
    // keeps its capacity, which is the room the next system gets.
    slot(systems_, id).particles.clear();
    spareSystems_.push_back(std::move(systems_[static_cast<size_t>(id)]));
}

void ParticleSystem::setDepth(ParticleSystemId id, double depth) {
    slot(systems_, id).depth = depth;
}
double ParticleSystem::depth(ParticleSystemId id) const {
    return slot(systems_, id).depth;
}
void ParticleSystem::clear(ParticleSystemId id) {
    slot(systems_, id).particles.clear();
}
size_t ParticleSystem::liveCount(ParticleSystemId id) const {
    return slot(systems_, id).particles.size();
}
const std::vector<Particle>& ParticleSystem::particles(ParticleSystemId id) const {
    return slot(systems_, id).particles;
}

EmitterId ParticleSystem::createEmitter(ParticleSystemId system) {
    slot(systems_, system);
    auto e = reuse(spareEmitters_);
    *e = Emitter{};
    e->system = system;
    return store(emitters_, std::move(e));
}

void ParticleSystem::freeEmitter(EmitterId id) {
    slot(emitters_, id);
    spareEmitters_.push_back(std::move(emitters_[static_cast<size_t>(id)]));
}

void ParticleSystem::setRegion(EmitterId id, Vec2 point) {
    slot(emitters_, id).point = point;
}

// All three lookups come before the first particle, so a bad id or a freed system throws with
// nothing added. A count of zero or less adds nothing.
void ParticleSystem::burst(EmitterId id, ParticleTypeId typeId, int count) {
    const Emitter& e = slot(emitters_, id);
    const ParticleTypeParams& t = slot(types_, typeId);
    auto& out = slot(systems_, e.system).particles;
    auto draw = [&](Range r) { return r.min + random_.real(r.max - r.min); };
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Only the id is kept, and update and draw look the type up again each time, so the type
        // has to exist for as long as its particles do.
        p.type = typeId;
        p.pos = e.point;
        // The order of these draws is part of the result: swapping two of them gives different
        // sparks from the same random sequence.
        p.size = draw(t.size);
        p.speed = draw(t.speed);
        p.direction = draw(t.direction);
        p.orientation = draw(t.orientation);
        p.life = static_cast<int>(random_.integer(static_cast<std::int64_t>(t.life.min),
                                                  static_cast<std::int64_t>(t.life.max)));
        p.serial = nextSerial_++;
        out.push_back(p);
    }
}

// The type goes last, when none of the system's particles refer to it any more. The caller should
// drop all three ids afterwards, as they may be given to new objects.
void ParticleSystem::release(ParticleTypeId type, ParticleSystemId system, EmitterId emitter) {
    clear(system);
    freeEmitter(emitter);
    freeSystem(system);
    freeType(type);
}

void ParticleSystem::update() {
    auto wiggle = [&](double amount) {
        // Shifting the draw down by the amount centres it on zero. A zero amount takes no number
        // from the generator, so giving a type a wiggle alters every later draw.
        return amount == 0 ? 0.0 : random_.real(2 * amount) - amount;
    };
    for (auto& s : systems_) {
        if (!s)
            continue;
        auto& ps = s->particles;
        // Survivors are packed to the front in their old order; keep never passes i, so no unread
        // particle is overwritten.
        size_t keep = 0;
        for (size_t i = 0; i < ps.size(); ++i) {
            Particle p = ps[i];
            // A particle with life 3 survives two updates, at ages 1 and 2, and is dropped by the
            // third.
            if (++p.age >= p.life)
                continue;
            const ParticleTypeParams& t = *types_.at(static_cast<size_t>(p.type));
            // The wiggled speed and direction serve this frame's step only and are not stored,
            // unlike the orientation's wiggle below, which accumulates.
            const double speed = std::max(0.0, p.speed + wiggle(t.speedWiggle));
            const double dir = degToRad(p.direction + wiggle(t.directionWiggle));
            p.pos.x += speed * math::cos(dir);
            // Subtracted because y grows downwards on the canvas while angles run
            // counterclockwise.
            p.pos.y -= speed * math::sin(dir);
            if (t.gravity != 0) {
                const double g = degToRad(t.gravityDirection);
                // Gravity is a constant shift per frame; it does not build up in the particle's
                // speed.
                p.pos.x += t.gravity * math::cos(g);
                p.pos.y -= t.gravity * math::sin(g);
            }
            p.size = std::max(0.0, p.size + t.sizeIncr);
            p.speed = std::max(0.0, p.speed + t.speedIncr); // a spark slows to rest, never backs up
            p.direction += t.directionIncr;
            p.orientation += t.orientationIncr + wiggle(t.orientationWiggle);
            ps[keep++] = p;
        }
        ps.resize(keep);
    }
}

std::vector<ParticleSystemId> ParticleSystem::systemIds() const {
    std::vector<ParticleSystemId> ids;
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i])
            ids.push_back(static_cast<int>(i));
    return ids;
}

void ParticleSystem::draw(ParticleSystemId id, Canvas& canvas) const {
    const System& s = slot(systems_, id);
    if (s.particles.empty())
        return;
    scratch_.clear();
    for (const Particle& p : s.particles) {
        const ParticleTypeParams& t = *types_.at(static_cast<size_t>(p.type));
        // The last age drawn is life - 1, so dividing by that ends the fade exactly at 1: life 3
        // gives 0, 0.5 and 1. The floor of 1 avoids dividing by zero for life 1.
        const double life = std::max(1, p.life - 1);
        const double f = p.age / life; // 0 at birth, 1 at death
        const int seg = f < 0.5 ? 0 : 1;
        // Each half is stretched to 0..1: f = 0.75 gives segment 1 and u = 0.5, midway between the
        // mid-life and death values.
        const double u = f < 0.5 ? f * 2 : (f - 0.5) * 2;
        const Color a = t.color[static_cast<size_t>(seg)];
        const Color b = t.color[static_cast<size_t>(seg + 1)];
        auto mixc = [&](std::uint8_t x, std::uint8_t y) {
            return static_cast<std::uint8_t>(std::lround(lerp(x, y, u)));
        };
        ParticleDraw d;
        d.shape = t.shape;
        d.x = p.pos.x;
        d.y = p.pos.y;
        d.scaleX = p.size * t.scaleX;
        d.scaleY = p.size * t.scaleY;
        d.angle = t.orientationRelative ? p.orientation + p.direction : p.orientation;
        d.color = {mixc(a.r, b.r), mixc(a.g, b.g), mixc(a.b, b.b)};
        d.alpha = lerp(t.alpha[static_cast<size_t>(seg)], t.alpha[static_cast<size_t>(seg + 1)], u);
        d.additive = t.additive;
        d.serial = p.serial;
        scratch_.push_back(d);
    }
    canvas.drawParticles(scratch_);
}

size_t ParticleSystem::typeCount() const {
    return countLive(types_);
}
size_t ParticleSystem::systemCount() const {
    return countLive(systems_);
}
size_t ParticleSystem::emitterCount() const {
    return countLive(emitters_);
}

} // namespace six
