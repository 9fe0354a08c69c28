#pragma once
// A particle emitter (bubbles): particles are born at a rate from a shape with a speed, size,
// colour and lifetime drawn from ranges, fall with a share of gravity, and die when their time is up
// or when they enter one of the trigger zones. Stepped once per frame after the routines; drawn as
// one batch of quads. Each emitter draws its random numbers from its own generator (seeded by
// `randomSeed`), so bubbles never shift the game's own random sequence.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SceneObject;

/// A value picked uniformly between `min` and `max` (equal: a constant).
struct ParticleRange {
    float min = 0, max = 0;
    static void Reflect(TypeBuilder<ParticleRange>& t);
};

/// A colour picked between `min` and `max`, channel by channel with one random fraction.
struct ParticleColorRange {
    Color min = Color::White(), max = Color::White();
    static void Reflect(TypeBuilder<ParticleColorRange>& t);
};

enum class ParticleSimulationSpace : int { Local = 0, World = 1 };
enum class ParticleShapeType : int { Circle = 0, Box = 1, Cone = 2 };

struct ParticleMainModule {
    /// Seconds of one emission cycle; without `loop` emission stops after it.
    float duration = 5;
    bool loop = true;
    ParticleRange startLifetime{5, 5};
    /// World units per second (local units in local simulation).
    ParticleRange startSpeed{5, 5};
    /// Width and height of a particle.
    ParticleRange startSize{1, 1};
    /// Degrees about the view axis.
    ParticleRange startRotation{0, 0};
    ParticleColorRange startColor;
    /// Multiplies gravity (0, -9.81); negative rises.
    float gravityModifier = 0;
    /// Local: particles move with the emitter; World: they stay where they were born.
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1;
    static void Reflect(TypeBuilder<ParticleMainModule>& t);
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles per second.
    ParticleRange rateOverTime{10, 10};
    static void Reflect(TypeBuilder<ParticleEmissionModule>& t);
};

/// Where particles are born and which way they go: Circle (outwards), Box (up), Cone (up, spread
/// by `angle` towards the base's edges). Offsets and rotation are in the emitter's local space.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    /// 1: anywhere inside the circle or base; 0: only on its edge.
    float radiusThickness = 1;
    /// Cone half-angle in degrees.
    float angle = 25;
    Vector2 boxSize{1, 1};
    Vector2 position{0, 0};
    /// Degrees about the view axis.
    float rotation = 0;
    static void Reflect(TypeBuilder<ParticleShapeModule>& t);
};

/// Zones that remove the particles that enter them (the kill zone over a glass). Whether a point is
/// inside a zone is asked of the zone test that the physics layer installs.
struct ParticleTriggerModule {
    bool enabled = true;
    std::vector<Ref<SceneObject>> colliders;
    /// Adds a zone by its collider (any component of the zone's object) or by the object.
    void AddCollider(const Component* collider);
    void AddCollider(SceneObject* zone);
    void RemoveCollider(const SceneObject* zone);
    size_t colliderCount() const { return colliders.size(); }
    static void Reflect(TypeBuilder<ParticleTriggerModule>& t);
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    /// Multiplies the start colour: `start` at birth to `end` at death.
    Color start = Color::White();
    Color end = Color(1, 1, 1, 0);
    static void Reflect(TypeBuilder<ParticleColorOverLifetimeModule>& t);
};

class ParticleSystem : public Renderer {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleTriggerModule trigger;
    ParticleColorOverLifetimeModule colorOverLifetime;
    /// The particle picture; none draws a soft white disc.
    std::shared_ptr<Sprite> sprite;
    /// 0: seeded from the emitter's creation order (still the same every run).
    uint32_t randomSeed = 0;

    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 velocity;
        float age = 0, lifetime = 1;
        float size = 1;
        float rotation = 0;  // degrees
        Color color;
    };

    /// Starts emitting (a playing system goes on as it is).
    void Play();
    /// Stops emitting; living particles finish their lives. `clear` removes them at once.
    void Stop(bool clear = false);
    /// Removes every particle.
    void Clear();
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Playing: started and not stopped (a non-looping system stops by itself once its duration is
    /// over and its particles are gone).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    /// Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// A particle's position in world space.
    Vector2 WorldPosition(const Particle& p) const;

    /// Advances by `seconds` of scaled time (the render system calls it once per frame).
    void Simulate(float seconds);

    /// Whether a world point is inside a zone (the physics layer installs it; without one no particle
    /// is removed by zones). Reset with the process state.
    using ZoneTest = std::function<bool(const SceneObject* zone, Vector2 worldPoint)>;
    static void SetZoneTest(ZoneTest test);
    static const ZoneTest& zoneTest();

    Rect bounds() const override;
    void Emit(DrawList& list, const SortKey& key, StencilUse stencil, uint8_t bits) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    void EmitOne();
    float Next01();
    float Pick(const ParticleRange& r) { return r.min + (r.max - r.min) * Next01(); }

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float accumulator_ = 0;
    uint32_t rng_[4] = {0, 0, 0, 0};
    bool seeded_ = false;
};

}  // namespace engine
