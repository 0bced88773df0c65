// The world: owns the table's entities in creation order and runs one frame in a fixed order of
// phases. World::step is the one place that states that order.
#pragma once

#include "runtime/Audio.h"
#include "runtime/Canvas.h"
#include "runtime/Clock.h"
#include "runtime/DrawOrder.h"
#include "runtime/Entity.h"
#include "runtime/ImageManifest.h"
#include "runtime/ParticleSystem.h"
#include "runtime/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace six {

inline constexpr int kFramesPerSecond = 30;
inline constexpr double kFrameMicros = 1e6 / kFramesPerSecond;

struct PointerEvent {
    enum class Type { Press, Release };
    Type type = Type::Press;
    Vec2 pos;
};

// Whatever the game hangs on the world for its entities to reach (the table).
class WorldContext {
public:
    virtual ~WorldContext() = default;
};

class World {
public:
    World(const ImageManifest& images, Clock& clock, Random& random, Audio& audio,
          Random& sparkRandom);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creates an entity at (x, y) and runs its creation handler at once.
    template <class T, class... Args> T& create(double x, double y, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        adopt(std::move(owned), x, y);
        e.onCreate();
        return e;
    }
    // As create, with prepare(entity) run before the creation handler (layout depth, scale).
    template <class T, class P, class... Args>
    T& createWith(double x, double y, P&& prepare, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& e = *owned;
        adopt(std::move(owned), x, y);
        prepare(static_cast<Entity&>(e));
        e.onCreate();
        return e;
    }
    // Runs the destroy handler now; the entity leaves the world at the end of the phase.
    void destroy(Entity& e);

    // O(1): whether any entity of the kind exists (destroyed ones no longer count).
    bool exists(KindId kind) const;
    template <class K> bool exists(K kind) const { return exists(static_cast<KindId>(kind)); }
    size_t count(KindId kind) const;
    template <class K> size_t count(K kind) const { return count(static_cast<KindId>(kind)); }
    // The first living entity of the kind, or nullptr.
    Entity* first(KindId kind) const;
    template <class K> Entity* first(K kind) const { return first(static_cast<KindId>(kind)); }
    // Every living entity of the kind in creation order; entities created meanwhile are not
    // visited.
    template <class F> void each(KindId kind, F&& f) {
        if (kind >= byKind_.size())
            return;
        auto& list = byKind_[kind];
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i)
            if (!list[i]->destroyed())
                f(*list[i]);
    }
    template <class K, class F> void each(K kind, F&& f) {
        each(static_cast<KindId>(kind), std::forward<F>(f));
    }
    // Every living entity in creation order.
    template <class F> void eachEntity(F&& f) const {
        const size_t n = entities_.size();
        for (size_t i = 0; i < n; ++i)
            if (!entities_[i]->destroyed())
                f(*entities_[i]);
    }

    // The overlap phase calls a.onOverlap(b) for each entity a of kind `a` overlapping an
    // entity of kind `b`, pair by pair in the order they were added.
    void addOverlapPair(KindId a, KindId b);
    template <class K> void addOverlapPair(K a, K b) {
        addOverlapPair(static_cast<KindId>(a), static_cast<KindId>(b));
    }

    void queuePointer(PointerEvent e) { pointer_.push_back(e); }
    // While held, pointer events reach only the entities that take input while it is held
    // (Entity::inputWhileHeld): an entity of ours laid over the table holds it for itself.
    void holdInput(bool held) { inputHeld_ = held; }
    bool inputHeld() const { return inputHeld_; }
    void queueKeyRelease(Key k) { keys_.push_back(k); }
    bool hasQueuedInput() const { return !pointer_.empty() || !keys_.empty(); }

    // The table restart: carried out at the end of the frame. The handler rebuilds the table.
    void requestRestart() { restartRequested_ = true; }
    void setRestartHandler(std::function<void()> h) { restartHandler_ = std::move(h); }
    // True while a restart discards the entities (their destroy handlers may ask).
    bool restarting() const { return restarting_; }
    // Discards every entity now, running their destroy handlers with restarting() true.
    void clear();

    // One logic frame: timers, pointer and key events, update, motion, overlap, sparks; then the
    // restart if one was requested. Draw is separate.
    void step();
    // Draws every visible entity and particle system, larger depth first (ties in creation
    // order), running each entity's draw handler.
    void draw(Canvas& canvas);

    // Frames run so far.
    std::int64_t frame() const { return frame_; }
    // Draws made so far (one a frame wherever the game's frame runs).
    std::int64_t draws() const { return draws_; }
    // The frame whose phases are running now (frame() + 1 inside step; frame() outside).
    std::int64_t currentFrame() const { return current_; }

    const ImageManifest& images() const { return images_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Audio& audio() { return audio_; }
    ParticleSystem& particles() { return particles_; }
    void setContext(WorldContext* c) { context_ = c; }
    WorldContext& context() const { return *context_; }
    size_t entityCount() const { return entities_.size(); }

    // Common attributes and own fields of every entity, in creation order; kinds named by
    // the namer.
    nlohmann::json dumpEntities(const std::function<std::string(KindId)>& kindName) const;

private:
    friend class Entity;
    // A timer armed on an entity: it fires in `frame` if the entity's timer still says so then.
    struct TimerEntry {
        std::int64_t frame;
        std::uint64_t serial;
        Entity* entity;
        int timer;
    };
    // Entity::setTimer: files the timer under its frame, so the timer phase visits only the
    // entities with a timer due instead of every entity.
    void fileTimer(Entity& e, int timer, std::int64_t frame);
    static bool laterFrame(const TimerEntry& a, const TimerEntry& b);
    static bool firesBefore(const TimerEntry& a, const TimerEntry& b);

    void adopt(std::unique_ptr<Entity> e, double x, double y);
    void sweep();
    void runTimers();
    void runInput();
    void runUpdate();
    void runMotion();
    void runOverlaps();
    // An entity's region, as Entity::shape() gives it, inline for the overlap phase.
    Shape shapeOf(const Entity& e) const { return images_.shapeAt(e.image, e.pos(), e.scale); }
    // The regions of every entity of a kind into shapes_, in list order.
    void takeShapes(KindId kind);

    const ImageManifest& images_;
    Clock& clock_;
    Random& random_;
    Audio& audio_;
    ParticleSystem particles_;
    WorldContext* context_ = nullptr;

    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<std::vector<Entity*>> byKind_;
    std::vector<size_t> alive_;
    std::vector<std::pair<KindId, KindId>> overlapPairs_;
    std::vector<PointerEvent> pointer_;
    std::vector<Key> keys_;
    std::vector<Entity*> scratch_;
    std::vector<Shape> shapes_;
    DrawOrder drawOrder_;
    std::vector<std::pair<double, ParticleSystemId>> systemOrder_; // the draw's, by depth
    std::vector<TimerEntry> timerHeap_;   // min-heap by frame; stale entries are dropped when due
    std::vector<TimerEntry> dueTimers_;   // the timer phase's entries, by creation, then timer
    size_t dueNext_ = 0;                  // the next of them to fire
    std::uint64_t timerPhaseSerials_ = 0; // entities created from this serial on do not fire
    bool inTimerPhase_ = false;
    size_t pendingDestroy_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::int64_t frame_ = 0;
    std::int64_t draws_ = 0;
    std::int64_t current_ = 0;
    bool restartRequested_ = false;
    bool restarting_ = false;
    bool inputHeld_ = false;
    std::function<void()> restartHandler_;
};

} // namespace six
