// An entity of the table: position, image, timers, straight-line motion and the handlers the
// world calls. Every handler does nothing unless a kind overrides it.
#pragma once

#include "runtime/Canvas.h"
#include "runtime/Geometry.h"
#include "runtime/ImageManifest.h"

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace six {

class World;

using KindId = std::uint16_t;

enum class Key { Enter };

class Entity {
public:
    static constexpr int kTimers = 4;

    explicit Entity(KindId kind) : kind_(kind) {}
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    KindId kind() const { return kind_; }
    World& world() const { return *world_; }
    bool destroyed() const { return destroyed_; }
    // Creation number: smaller means created earlier.
    std::uint64_t serial() const { return serial_; }

    Vec2 pos() const { return {x, y}; }
    void setPos(Vec2 p) {
        x = p.x;
        y = p.y;
    }

    // Countdown timers in frames: armed to n in frame f, the timer fires in frame f + n.
    void setTimer(int timer, int frames);
    void clearTimer(int timer);
    bool timerArmed(int timer) const;

    // Sets direction and speed toward p; the entity keeps going past p until stopped.
    void moveToward(Vec2 p, double pixelsPerFrame);
    // One straight step toward p now, landing exactly on p when it is nearer than step.
    void stepToward(Vec2 p, double step);
    void stop() { speed = 0; }

    // The current image's hit/overlap region, scaled.
    Shape shape() const;
    bool overlaps(const Entity& other) const;
    bool contains(Vec2 p) const { return shape().contains(p); }

    // Handlers.
    virtual void onCreate() {}
    virtual void onUpdate() {}
    virtual void onTimer(int timer) { (void)timer; }
    virtual void onDraw(Canvas& canvas); // draws the own image when visible
    virtual void onPointerPress() {}
    virtual void onPointerRelease() {}
    virtual void onKeyRelease(Key key) { (void)key; }
    // Whether pointer events reach it while the world holds the input (see World::holdInput).
    virtual bool inputWhileHeld() const { return false; }
    virtual void onOverlap(Entity& other) { (void)other; }
    virtual void onDestroy() {}
    // The kind's own fields, by their dump names, for dumps.
    virtual void dumpFields(nlohmann::json& out) const { (void)out; }

    // The fields are laid out so that those every frame's phases read share the entity's first
    // cache line (the update and overlap phases read nothing else of most entities) and the
    // second (motion of a moving entity, the timers).
private:
    friend class World;
    KindId kind_;
    bool destroyed_ = false;

public:
    // Common attributes.
    bool visible = true;
    ImageId image = kNoImage;
    double x = 0, y = 0;
    double speed = 0;     // pixels per frame
    double direction = 0; // degrees, counterclockwise, 0 pointing right
    double scale = 1;
    int frame = 0;

private:
    World* world_ = nullptr;
    // The motion phase's cosine and sine of the direction they were taken for.
    double motionDirection_ = 0;
    double motionCos_ = 1;
    double motionSin_ = 0;
    std::array<std::int64_t, kTimers> fireFrame_{-1, -1, -1, -1};

public:
    double xstart = 0, ystart = 0;
    double angle = 0; // degrees, counterclockwise, y down
    double alpha = 1;
    double depth = 0;

private:
    std::uint64_t serial_ = 0;
};

} // namespace six
